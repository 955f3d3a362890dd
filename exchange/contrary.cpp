/*
 * Each frame one label's text is copied, minus signs dropped, into another.
 */
#include "exchange/contrary.h"

#include <algorithm>

namespace farm {

void Contrary::frameStep() {
  if (!input || !count) return;
  std::string text = input->text;
  std::erase(text, '-');
  count->text = std::move(text);
}

}  // namespace farm
