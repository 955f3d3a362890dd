#pragma once
// The in-app store. Offline there is no payment provider: the local store is a test store, and
// says so in its dialog. A purchase opens a dialog with Buy and Cancel (the window draws it; a
// play script answers it with `store buy|cancel ID`); its outcome reaches the game through the
// listener, always on the game thread at the start of a frame.
//
// Each purchase is credited exactly once, across kills, through the store's journal (see
// purchase_journal.h). Its every change is written at once on the game thread, after the writes
// asked for before it, so that the disk sees them in this order:
//  1. Buy writes a pending entry, which is delivered to the listener at the next frame.
//  2. The listener credits the purchase and tells the store how its game file will change
//     (`beginCredit`): the entry turns credited with the file's text before and after. The game
//     then writes its file, and finishes the purchase (`finish`): the entry turns done. A
//     purchase that credits nothing is finished at once.
//  3. At every scene start (`recover`, before any component starts) a credited entry whose file
//     still holds the older text gets the newer one and is done; pending entries are delivered
//     again once the scene runs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/purchase_journal.h"
#include "platform/services.h"

namespace farm {

// A completed purchase, as the store hands it to the game.
struct StorePurchase {
  std::string transaction;
  std::string product;
};

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void purchaseCompleted(const StorePurchase& purchase) = 0;
  virtual void purchaseFailed(const std::string& product, const std::string& reason) = 0;
};

class StoreService : public EventJournal {
 public:
  // The store's own names of the reasons a purchase fails.
  static constexpr std::string_view kUserCancelled = "UserCancelled";
  static constexpr std::string_view kPurchasingUnavailable = "PurchasingUnavailable";
  static constexpr std::string_view kExistingPurchasePending = "ExistingPurchasePending";

  // A game file's change that credits a purchase.
  struct Credit {
    std::string file, before, after;
  };

  StoreService(Files& files, Log& log) : EventJournal(files, log, "store"), files_(files) {}
  // Reads the journal afresh (a new run of the game): no dialog is open and nothing has been
  // delivered yet. A journal that cannot be read or parsed is kept as it is, and the store is
  // unavailable until the next start.
  void openJournal(const std::string& file);
  void listen(StoreListener* listener) { listener_ = listener; }
  void forget(const StoreListener* listener);

  // The game's side.
  void purchase(const std::string& product);  // opens the dialog
  // Records the credit the game is about to write. False when the journal cannot record it: the
  // purchase then stays pending and the game must take its credit back.
  bool beginCredit(const std::string& transaction, const Credit& credit);
  // Done: written after every write asked for before, so the credit's file is on disk first.
  void finish(const std::string& transaction);

  // The dialog's side.
  const std::optional<std::string>& dialog() const { return dialog_; }  // its product
  void buy();
  void cancel();

  // The engine's side.
  void recover();  // at every scene start, before it starts
  void deliver();  // at every frame, once the scene has started

  const std::vector<PurchaseEntry>& entries() const { return entries_; }

 private:
  std::optional<std::size_t> find(const std::string& transaction) const;  // its index
  bool save(std::vector<PurchaseEntry> entries);  // the journal's new content, written through
  std::string nextTransaction() const;
  void fail(const std::string& product, std::string_view reason);

  Files& files_;
  std::string journal_;
  bool available_ = false;
  std::vector<PurchaseEntry> entries_;  // as the journal holds them
  std::vector<std::string> delivered_;  // transactions delivered since the scene started
  std::vector<std::pair<std::string, std::string>> failures_;  // product, reason; undelivered
  std::optional<std::string> dialog_;
  StoreListener* listener_ = nullptr;
};

}  // namespace farm
