/*
 * Applies a resource list to the ledger's labels in two passes. The first plans a change for each
 * label and stops at the first fault, before a count has moved; the second adds the planned
 * amounts.
 */
#include "state/resource_list.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/object.h"
#include "state/counts.h"
#include "state/name_markers.h"
#include "state/resources_controller.h"

namespace farm {
namespace {

struct Change {
  Text* label;
  std::int32_t amount;
};

// Why the entry of `label` in `list` cannot be applied; empty when it can, with its amount.
std::string planChange(Text& label, std::string_view list, std::optional<Change>& change) {
  const std::string& resource = label.gameObject().name();
  // Not being in the list is no fault: the text stays empty and `change` stays unset, so the
  // caller skips the label.
  if (!containsText(list, resource)) return {};
  const std::optional<std::string> value = entryValue(list, resource);
  if (!value) return "\"" + resource + "\" has no amount followed by \";\"";
  const std::optional<std::int32_t> amount = parseCount(*value);
  if (!amount)
    return "the amount \"" + *value + "\" of \"" + resource + "\" is not a decimal 32-bit integer";
  // The label's own text is checked here too, so that the second pass does not meet an unreadable
  // count halfway through.
  if (!parseCount(label.text))
    return "the label \"" + resource + "\" holds \"" + label.text + "\", which is not a count";
  change = Change{&label, *amount};
  return {};
}

}  // namespace

bool applyResourceList(const ResourcesController& ledger, std::string_view list, Log& log) {
  std::vector<Change> changes;
  for (Text* label : ledger.labels()) {
    std::optional<Change> change;
    if (const std::string fault = planChange(*label, list, change); !fault.empty()) {
      log.warning("resource list \"" + std::string(list) +
                  "\" is not applied, no count changed: " + fault);
      return false;
    }
    if (change) changes.push_back(*change);
  }
  // With Rybi at 7, the list "exp10;Rybi5;destroy1" brings it to 12.
  for (const Change& change : changes) addToLabel(*change.label, change.amount, log);
  return true;
}

}  // namespace farm
