/*
 * Turns the text of the purchase journal into entries and back. Parsing is all or nothing: the
 * first entry that is not well formed ends it with nullopt, and the error gathers context on its
 * way out, from the member that is wrong to the index of its entry. Both directions share one
 * table of state names, so a written state reads back as the same state.
 */
#include "platform/purchase_journal.h"

#include <algorithm>
#include <array>

#include "platform/json_text.h"
#include "platform/json_value.h"

namespace farm {
namespace {

// In the order of PurchaseEntry::State, because positions are cast to states and states are used
// as positions: "credited" is at 1, and State::Credited is 1. A new state needs its name at the
// same place here.
constexpr std::array<std::string_view, 3> kStates = {"pending", "credited", "done"};

bool readText(const Json& item, const char* member, std::string& value, std::string& error) {
  const auto found = item.find(member);
  if (found == item.end() || !found->is_string()) {
    error = std::string("\"") + member + "\" must be a text";
    return false;
  }
  value = found->get<std::string>();
  return true;
}

bool readEntry(const Json& item, PurchaseEntry& entry, std::string& error) {
  if (!item.is_object()) {
    error = std::string("expected an object, not ") + jsonKind(item);
    return false;
  }
  std::string state;
  if (!readText(item, "transaction", entry.transaction, error) ||
      !readText(item, "product", entry.product, error) || !readText(item, "state", state, error))
    return false;
  if (entry.transaction.empty()) {
    error = "\"transaction\" is empty";
    return false;
  }
  const auto known = std::find(kStates.begin(), kStates.end(), state);
  if (known == kStates.end()) {
    error = "\"state\" must be \"pending\", \"credited\" or \"done\", not \"" + state + "\"";
    return false;
  }
  entry.state = PurchaseEntry::State(known - kStates.begin());
  // Only a credited entry must have the three texts; in a pending or done one they are not looked
  // at and stay empty.
  if (entry.state != PurchaseEntry::State::Credited) return true;
  return readText(item, "file", entry.file, error) &&
         readText(item, "before", entry.before, error) &&
         readText(item, "after", entry.after, error);
}

}  // namespace

std::optional<std::vector<PurchaseEntry>> parsePurchaseJournal(std::string_view text,
                                                               std::string& error) {
  const std::optional<Json> parsed = parseJson(text, error);
  if (!parsed) return std::nullopt;
  const Json& json = *parsed;
  // A non-object gets the end iterator here and is refused by the first test below, before items
  // is used.
  const auto items = json.is_object() ? json.find("Items") : json.end();
  if (!json.is_object() || items == json.end() || !items->is_array()) {
    error = "expected an object whose \"Items\" is an array";
    return std::nullopt;
  }
  std::vector<PurchaseEntry> entries(items->size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!readEntry((*items)[i], entries[i], error)) {
      error = "Items[" + std::to_string(i) + "]: " + error;
      return std::nullopt;
    }
  }
  return entries;
}

std::string writePurchaseJournal(const std::vector<PurchaseEntry>& entries) {
  Json items = Json::array();
  for (const PurchaseEntry& e : entries) {
    Json item = {{"transaction", e.transaction},
                 {"product", e.product},
                 {"state", kStates[std::size_t(e.state)]}};
    if (e.state == PurchaseEntry::State::Credited) {
      item["file"] = e.file;
      item["before"] = e.before;
      item["after"] = e.after;
    }
    items.push_back(std::move(item));
  }
  return dumpJson(Json{{"Items", std::move(items)}}, 2);
}

}  // namespace farm
