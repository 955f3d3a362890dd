/*
 * Holds the parts of the JSON codec that need no record type: the wording of read errors and the
 * choice of layout.
 */
#include "state/json_helper.h"

namespace farm {
namespace json_detail {

// Returns false so that a reader can fail in one statement; a place reads like "Items[2].name".
bool fail(std::string& error, const std::string& place, const std::string& expected,
          const Json& found) {
  error = (place.empty() ? std::string("the document") : place) + ": expected " + expected +
          ", found " + jsonKind(found);
  return false;
}

}  // namespace json_detail

std::string jsonText(const Json& json, bool prettyPrint) {
  return dumpJson(json, prettyPrint ? 4 : -1);
}

}  // namespace farm
