// The local store: its dialog, the journal's entries, deliveries at the frame and the recovery
// of credits that a kill interrupted.
#include "platform/store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/log.h"
#include "tests/support/save_folder.h"

namespace farm::testing {
namespace {

using State = PurchaseEntry::State;

// Records what the store reports as lines of text, such as "complete 1 rubies_100", in one list
// for both outcomes, so a test can compare the calls, their arguments and their order at once.
class Shopper : public StoreListener {
 public:
  void purchaseCompleted(const StorePurchase& p) override {
    seen.push_back("complete " + p.transaction + " " + p.product);
  }
  void purchaseFailed(const std::string& product, const std::string& reason) override {
    seen.push_back("failure " + product + " " + reason);
  }
  std::vector<std::string> seen;
};

// Gives each test its own folder, store and listener. The paths are built from the folder and the
// store from the files and the log, so those members must stay declared before the ones that use
// them.
class Store : public ::testing::Test {
 protected:
  Store() {
    // Added before the journal is opened, so that what opening logs is caught too.
    log.addSink(lines);
    reopen();
  }
  // Stands for a new start of the game on the same store object: the journal is read again from
  // the disk.
  void reopen() {
    store.openJournal(journal);
    store.listen(&shopper);
  }
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // call returns.
  void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
  // A missing file reads as an empty text.
  std::string read(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<State> states() const {
    std::vector<State> seen;
    for (const PurchaseEntry& e : store.entries()) seen.push_back(e.state);
    return seen;
  }
  // Parses the file itself rather than asking the store, which shows what would survive a kill. A
  // missing or damaged journal gives an empty list, so check the size before indexing.
  std::vector<PurchaseEntry> onDisk() {
    std::string error;
    return parsePurchaseJournal(read(journal), error).value_or(std::vector<PurchaseEntry>{});
  }

  SaveFolder folder{"store"};
  const std::string journal = folder.path + "/Purchases.json";
  const std::string ledger = folder.path + "/Resources.json";
  Log log;
  std::shared_ptr<MemorySink> lines = std::make_shared<MemorySink>();
  Files files{log};
  StoreService store{files, log};
  Shopper shopper;
};

TEST_F(Store, ABuyIsJournalledPendingAndDeliveredOnceAtTheNextDelivery) {
  store.purchase("rubies_100");
  EXPECT_EQ(store.dialog(), "rubies_100");
  store.buy();
  EXPECT_EQ(store.dialog(), std::nullopt);
  ASSERT_EQ(onDisk().size(), 1u);
  EXPECT_EQ(onDisk()[0].transaction, "1");
  EXPECT_EQ(onDisk()[0].state, State::Pending);
  // Buying only writes the journal; the listener hears nothing until deliver.
  EXPECT_TRUE(shopper.seen.empty());
  store.deliver();
  // The entry is still pending, as nobody finished it, yet a second delivery must not repeat it.
  store.deliver();
  EXPECT_EQ(shopper.seen, std::vector<std::string>{"complete 1 rubies_100"});
  store.recover();  // a new scene: still pending, so delivered again
  store.deliver();
  EXPECT_EQ(shopper.seen.size(), 2u);
}

TEST_F(Store, ACancelAndAPurchaseOverAnOpenDialogFailWithTheStoresReasons) {
  store.purchase("money_1000");
  store.purchase("rubies_100");
  EXPECT_EQ(store.dialog(), "money_1000");
  store.cancel();
  store.deliver();
  // The refused purchase comes first: it failed while the other dialog was still open, before the
  // cancel.
  EXPECT_EQ(shopper.seen, (std::vector<std::string>{"failure rubies_100 ExistingPurchasePending",
                                                    "failure money_1000 UserCancelled"}));
  // Failures leave no entry, so no journal is made.
  EXPECT_FALSE(std::filesystem::exists(journal));
}

TEST_F(Store, FailuresWaitForAListener) {
  store.forget(&shopper);
  store.purchase("money_1000");
  store.cancel();
  // Delivering with no listener must keep the failure, not drop it.
  store.deliver();
  EXPECT_TRUE(shopper.seen.empty());
  store.listen(&shopper);
  store.deliver();
  EXPECT_EQ(shopper.seen, std::vector<std::string>{"failure money_1000 UserCancelled"});
}

TEST_F(Store, ACreditIsJournalledBeforeItIsFinishedAndTransactionsGoOnAcrossRuns) {
  store.purchase("rubies_100");
  store.buy();
  store.deliver();
  EXPECT_TRUE(store.beginCredit("1", {ledger, "old", "new"}));
  ASSERT_EQ(onDisk().size(), 1u);
  EXPECT_EQ(onDisk()[0], (PurchaseEntry{"1", "rubies_100", State::Credited, ledger, "old", "new"}));
  // A refusal tells the caller not to write the second text; the entry keeps "old" and "new".
  EXPECT_FALSE(store.beginCredit("1", {ledger, "new", "newer"}));  // credited once
  store.finish("1");
  EXPECT_EQ(states(), std::vector<State>{State::Done});
  reopen();
  store.purchase("gems");
  store.buy();
  store.recover();
  store.deliver();
  // The finished entry stays in the journal, so numbering goes on with 2 after the reopening.
  EXPECT_EQ(shopper.seen.back(), "complete 2 gems");
  // An entry may go from pending to done without a credit.
  store.finish("2");
  EXPECT_EQ(onDisk()[1].state, State::Done);
}

// The entry holds the file's text from before and after the credit. Recovery writes the second
// only if the file equals the first, so newer contents are never overwritten, and it closes the
// entry in every case.
TEST_F(Store, AtStartACreditedEntryWritesItsTextOnlyWhereTheFileStillHoldsTheOldOne) {
  const struct {
    std::optional<std::string> file;  // nullopt: missing
    std::optional<std::string> after;
  } table[] = {
      {"before", "after"},           // killed before the file was written
      {"after", "after"},            // killed after it
      {"later", "later"},            // written again since
      {std::nullopt, std::nullopt},  // gone: not made again
  };
  for (const auto& row : table) {
    // Clears what the row before left; removing a missing file is no error.
    std::filesystem::remove(ledger);
    if (row.file) write(ledger, *row.file);
    write(journal,
          writePurchaseJournal({{"4", "rubies_100", State::Credited, ledger, "before", "after"},
                                {"5", "money_1000", State::Pending, "", "", ""}}));
    reopen();
    store.recover();
    EXPECT_EQ(std::filesystem::exists(ledger), row.after.has_value());
    if (row.after) {
      EXPECT_EQ(read(ledger), *row.after);
    }
    // Only the credited entry is closed; the pending one still waits for its delivery.
    EXPECT_EQ(states(), (std::vector<State>{State::Done, State::Pending}));
    EXPECT_EQ(onDisk()[0].state, State::Done);
  }
}

TEST_F(Store, ADamagedJournalIsKeptAndTheStoreIsUnavailableUntilTheNextStart) {
  write(journal, "{\"Items\": [{\"transaction\": 3}]}");
  reopen();
  EXPECT_TRUE(lines->contains(
      "error: " + journal +
      ": Items[0]: \"transaction\" must be a text; the store is unavailable until the next "
      "start, and the file is left as it is"));
  // No dialog opens, but the failure still takes the usual way through deliver.
  store.purchase("rubies_100");
  EXPECT_EQ(store.dialog(), std::nullopt);
  store.deliver();
  EXPECT_EQ(shopper.seen, std::vector<std::string>{"failure rubies_100 PurchasingUnavailable"});
  EXPECT_EQ(read(journal), "{\"Items\": [{\"transaction\": 3}]}");
}

}  // namespace
}  // namespace farm::testing
