/*
 * Keeps a journal of purchases and carries each one through pending, credited and done. Requests
 * from the game and the dialog either change the journal or queue a failure, and `deliver` later
 * hands the results to the listener. Changes to entries are made on a copy that `save` writes
 * before it replaces `entries_`, so memory does not get ahead of the file. `openJournal` has to
 * come first, since it names the file and decides whether purchases are accepted.
 */
#include "platform/store.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/files.h"
#include "platform/log.h"

namespace farm {
namespace {

using State = PurchaseEntry::State;

// The entry finished: it keeps its transaction and product only.
PurchaseEntry finished(const PurchaseEntry& entry) {
  // The file name and both texts stay at their defaults, so a done entry no longer carries the
  // game file's contents.
  PurchaseEntry done;
  done.transaction = entry.transaction;
  done.product = entry.product;
  done.state = State::Done;
  return done;
}

std::string described(const PurchaseEntry& entry) {
  return "purchase " + entry.transaction + " (" + entry.product + ")";
}

}  // namespace

void StoreService::openJournal(const std::string& file) {
  journal_ = file;
  entries_.clear();
  delivered_.clear();
  failures_.clear();
  dialog_.reset();
  // Stays false on the early returns below. A journal that does not exist yet is no error: the
  // store opens with no entries.
  available_ = false;
  if (files_.exists(file)) {
    const std::optional<std::string> text = files_.readText(file);
    if (!text) return;
    std::string error;
    std::optional<std::vector<PurchaseEntry>> entries = parsePurchaseJournal(*text, error);
    if (!entries) {
      log().error(file + ": " + error +
                  "; the store is unavailable until the next start, and the file is left as it is");
      return;
    }
    entries_ = std::move(*entries);
  }
  available_ = true;
}

void StoreService::forget(const StoreListener* listener) {
  // Compared first, so that a listener going away does not unhook another that has replaced it.
  if (listener_ == listener) listener_ = nullptr;
}

void StoreService::purchase(const std::string& product) {
  record({"purchase", {{"product", product}}});
  // An unavailable store is reported ahead of an open dialog. In either case the dialog stays as
  // it was.
  if (!available_)
    fail(product, kPurchasingUnavailable);
  else if (dialog_)
    fail(product, kExistingPurchasePending);
  else
    dialog_ = product;
}

void StoreService::buy() {
  if (!dialog_) return;
  // The dialog closes before the outcome is known, so a second `buy` or `cancel` finds nothing to
  // answer.
  const std::string product = *std::exchange(dialog_, std::nullopt);
  record({"buy", {{"product", product}}});
  std::vector<PurchaseEntry> entries = entries_;
  PurchaseEntry& bought = entries.emplace_back();
  bought.transaction = nextTransaction();
  bought.product = product;
  if (!save(std::move(entries))) fail(product, kPurchasingUnavailable);
}

void StoreService::cancel() {
  if (!dialog_) return;
  const std::string product = *std::exchange(dialog_, std::nullopt);
  record({"cancel", {{"product", product}}});
  fail(product, kUserCancelled);
}

bool StoreService::beginCredit(const std::string& transaction, const Credit& credit) {
  const std::optional<std::size_t> at = find(transaction);
  // Only a pending entry can be credited, so a second call for the same transaction returns false
  // and leaves the recorded texts alone.
  if (!at || entries_[*at].state != State::Pending) {
    log().error("store: no pending purchase " + transaction + " to credit");
    return false;
  }
  std::vector<PurchaseEntry> entries = entries_;
  PurchaseEntry& credited = entries[*at];
  credited.state = State::Credited;
  credited.file = credit.file;
  credited.before = credit.before;
  credited.after = credit.after;
  return save(std::move(entries));
}

void StoreService::finish(const std::string& transaction) {
  const std::optional<std::size_t> at = find(transaction);
  if (!at) return;
  std::vector<PurchaseEntry> entries = entries_;
  entries[*at] = finished(entries[*at]);
  save(std::move(entries));
}

void StoreService::recover() {
  // Pending entries count as undelivered again, so `deliver` hands them to the listener once more.
  delivered_.clear();
  std::vector<PurchaseEntry> entries = entries_;
  bool changed = false;
  for (PurchaseEntry& entry : entries) {
    if (entry.state != State::Credited) continue;
    if (files_.exists(entry.file)) {
      const std::optional<std::string> now = files_.readText(entry.file);
      if (!now) continue;  // tried again at the next start
      // Only the exact older text is replaced. If the file holds anything else, such as the newer
      // text or a later state of the game, it is left alone and the entry is just closed.
      if (*now == entry.before) {
        log().line("store: the credit of " + described(entry) + " is written to " + entry.file);
        // When the write fails the entry stays credited, and the next `recover` tries it again.
        if (!files_.writeNow(entry.file, entry.after)) continue;
      }
    }
    entry = finished(entry);
    changed = true;
  }
  if (changed) save(std::move(entries));
}

void StoreService::deliver() {
  if (!listener_) return;
  // The queue is emptied before the calls, so a failure the listener causes in reply waits for the
  // next `deliver`.
  for (const auto& [product, reason] : std::exchange(failures_, {}))
    listener_->purchaseFailed(product, reason);
  std::vector<StorePurchase> due;  // the listener finishes entries as they are delivered
  for (const PurchaseEntry& entry : entries_)
    if (entry.state == State::Pending && !std::ranges::count(delivered_, entry.transaction))
      due.push_back({entry.transaction, entry.product});
  for (const StorePurchase& purchase : due) {
    // The listener may have been forgotten during the previous call. The purchases left are not
    // marked, so they remain due.
    if (!listener_) return;
    // Marked before the call, so that a purchase still pending afterwards is not handed over again
    // next frame.
    delivered_.push_back(purchase.transaction);
    record({"complete", {{"transaction", purchase.transaction}, {"product", purchase.product}}});
    listener_->purchaseCompleted(purchase);
  }
}

std::optional<std::size_t> StoreService::find(const std::string& transaction) const {
  const auto found = std::ranges::find(entries_, transaction, &PurchaseEntry::transaction);
  if (found == entries_.end()) return std::nullopt;
  return std::size_t(found - entries_.begin());
}

bool StoreService::save(std::vector<PurchaseEntry> entries) {
  // On failure `entries_` keeps its old content, which is what lets callers report false or try
  // again.
  if (!files_.writeNow(journal_, writePurchaseJournal(entries))) return false;
  entries_ = std::move(entries);
  return true;
}

// One more than the largest transaction number so far.
std::string StoreService::nextTransaction() const {
  long long largest = 0;
  for (const PurchaseEntry& entry : entries_) {
    long long number = 0;
    const std::string& t = entry.transaction;
    // Text that does not start with a number is skipped. Done entries stay in the list and count
    // too, so with "7" and "12" the next transaction is "13", even if both are done.
    if (std::from_chars(t.data(), t.data() + t.size(), number).ec == std::errc())
      largest = std::max(largest, number);
  }
  return std::to_string(largest + 1);
}

void StoreService::fail(const std::string& product, std::string_view reason) {
  record({"failure", {{"product", product}, {"reason", reason}}});
  failures_.emplace_back(product, reason);
}

}  // namespace farm
