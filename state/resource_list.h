#pragma once
// A resource list (exp10;Rybi5;destroy1) changes the ledger's counts: every resource label whose
// name occurs in the list gets the amount of its entry, name + "(.+?);" (Rybi5; adds 5 rubies).
// Flag words and entries naming no label change nothing. The quests and the click exchange apply
// their lists this way.
#include <string_view>

namespace farm {

class Log;
class ResourcesController;

// Applies `list` to the ledger's labels, in label order, all or nothing: every entry is found and
// parsed first, and when one cannot be (a name without a following ";", an amount that is not a
// decimal 32-bit integer, a label that holds no count) no count changes, one line naming the list
// is logged and false is returned. Sums past the 32-bit limits stay at the limit, logged.
bool applyResourceList(const ResourcesController& ledger, std::string_view list, Log& log);

}  // namespace farm
