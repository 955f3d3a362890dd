// The store's journal of purchases on any text: a journal it reads is written and read back to
// the same entries and text, and the store opened on the file takes, credits, finishes and
// recovers purchases without a fault.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/purchase_journal.h"
#include "platform/store.h"

namespace farm {
namespace {

class Buyer : public StoreListener {
 public:
  explicit Buyer(StoreService& store) : store_(store) {}
  void purchaseCompleted(const StorePurchase& p) override {
    if (store_.beginCredit(p.transaction, {ledger, "", "credited"})) store_.finish(p.transaction);
  }
  void purchaseFailed(const std::string&, const std::string&) override {}
  std::string ledger;

 private:
  StoreService& store_;
};

void roundTrip(std::string_view text) {
  std::string error;
  const auto entries = parsePurchaseJournal(text, error);
  if (!entries) return;
  const std::string written = writePurchaseJournal(*entries);
  const auto again = parsePurchaseJournal(written, error);
  if (!again || *again != *entries || writePurchaseJournal(*again) != written) {
    std::cerr << "the journal differs after a write and a read:\n" << written << "\n" << error;
    std::abort();
  }
}

}  // namespace
}  // namespace farm

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace farm;
  namespace fs = std::filesystem;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  roundTrip(text);

  static const fs::path folder =
      fs::temp_directory_path() / ("farm-fuzz-purchases-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string journal = folder / "Purchases.json";
  std::ofstream(journal, std::ios::binary).write(text.data(), long(text.size()));
  Log log;
  Files files(log);
  StoreService store(files, log);
  Buyer buyer(store);
  buyer.ledger = folder / "Resources.json";
  store.openJournal(journal);
  store.listen(&buyer);
  store.recover();
  store.purchase("rubies_100");
  store.buy();
  store.deliver();
  files.drain();
  return 0;
}
