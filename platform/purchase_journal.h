#pragma once
// The store's journal of purchases, Purchases.json: one entry per bought product, so that each is
// credited exactly once, however the game is stopped.
//
//   {"Items": [{"transaction": "1", "product": "rubies_100", "state": "done"},
//              {"transaction": "2", "product": "money_1000", "state": "credited",
//               "file": ".../Resources.json", "before": "...", "after": "..."}]}
//
// An entry is "pending" from the moment the player bought until the game has credited it;
// "credited" while the game's own file may not hold the credit yet: `before` is the file's text
// without it, `after` the text the game wrote with it; then "done".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace farm {

struct PurchaseEntry {
  enum class State { Pending, Credited, Done };
  std::string transaction;
  std::string product;
  State state = State::Pending;
  std::string file, before, after;  // while credited
  bool operator==(const PurchaseEntry&) const = default;
};

// The entries of a journal's text; nullopt with the reason when it is not one.
std::optional<std::vector<PurchaseEntry>> parsePurchaseJournal(std::string_view text,
                                                               std::string& error);
// The journal's text, indented.
std::string writePurchaseJournal(const std::vector<PurchaseEntry>& entries);

}  // namespace farm
