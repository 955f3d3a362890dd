#include "platform/services.h"

#include "platform/files.h"
#include "platform/json_text.h"
#include "platform/log.h"

namespace farm {

void EventJournal::record(const ServiceEvent& event) {
  events_.push_back(event);
  log_.line(kind_ + ": " + event.name + " " + dumpJson(event.params));
  if (!file_.empty()) {
    const nlohmann::ordered_json line = {{"event", event.name}, {"params", event.params}};
    files_.appendLine(file_, dumpJson(line));
  }
}

void StoreService::complete(const std::string& product) {
  record({"complete", {{"product", product}}});
  if (onComplete) onComplete(product);
}

void StoreService::fail(const std::string& product, const std::string& reason) {
  record({"failure", {{"product", product}, {"reason", reason}}});
  if (onFailure) onFailure(product, reason);
}

}  // namespace farm
