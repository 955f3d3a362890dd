/*
 * Shows the queue, slots and level of the location open in the garden's `locationName` and carries
 * out queueing, collecting and buying for it. A frame reloads the panel while `checkData` is
 * false, then fills the labels and counts down the first item; near its end the countdown clears
 * `checkData`, so that a reload decides `harvest`. Operations change a copy obtained from
 * `GetData`, and only a successful `write` turns it into `loadedData`, so an early return leaves
 * the location as it was. Operations that also change a ledger count go through `commit`.
 */
#include "locations/locations.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "field/garden.h"
#include "platform/engine.h"
#include "platform/ui/ui_element.h"
#include "state/counts.h"
#include "state/name_markers.h"
#include "state/record_file.h"
#include "state/resources.h"
#include "state/resources_controller.h"

namespace farm {
namespace {

constexpr std::int64_t kSlotPrice = 30;
constexpr std::size_t kSmallIcons = 5;
// One large icon for the first item plus the small ones; longer queues are summed up in `restUI`.
constexpr std::size_t kIconsShown = 1 + kSmallIcons;
constexpr float kSmallIconSize = 40;
constexpr float kSmallIconStep = 45;
constexpr float kSmallIconSpread = 1.55f;
constexpr ReadRules kLocationRead{
    .consequence = "nothing is queued, collected or bought there until it is mended"};

// Labels and objects of the panel are optional: an unset reference is skipped, so callers need no
// checks of their own.
void setText(const Ref<Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

void setActive(const ObjectRef& object, bool active) {
  if (object) object->setActive(active);
}

// Adds `by` to one of a location's counts; false, leaving it, past the 32-bit limits.
bool addTo(std::int32_t& count, std::int32_t by) {
  bool saturated = false;
  const std::int32_t sum = addCounts(count, by, saturated);
  if (!saturated) count = sum;
  return !saturated;
}

// end − now, held at the 64-bit limits.
std::int64_t secondsUntil(std::int64_t end, std::int64_t now) {
  std::int64_t left = 0;
  // The builtin returns true on overflow. That can happen only when the two times have opposite
  // signs, so comparing them tells which limit was passed.
  if (!__builtin_sub_overflow(end, now, &left)) return left;
  return end > now ? std::numeric_limits<std::int64_t>::max()
                   : std::numeric_limits<std::int64_t>::min();
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

void Locations::operations(Operations<Locations>& o) {
  o("AddSlot", &Locations::AddSlot);
  o("AddLevel", &Locations::AddLevel);
  o("SetData", &Locations::SetData);
  o("ResourceCollection", &Locations::ResourceCollection);
  o("SetCheckData", &Locations::SetCheckData);
}

void Locations::visit(FieldVisitor& v) {
  v("numberOfSlotsText", numberOfSlotsText);
  v("emptySlotsText", emptySlotsText);
  v("countRubyText", countRubyText);
  v("endUI", endUI);
  v("restUI", restUI);
  v("levelText", levelText);
  v("nullUI", nullUI);
  v("harvestUI", harvestUI);
  v("timeUI", timeUI);
  v("harvestUIListImage", harvestUIListImage);
  v("productionList", productionList);
  v("wrap", wrap);
  v("insertIntoUI", insertIntoUI);
  v("resources", resources);
  v("plant", plant);
  v("numberOfSlots", numberOfSlots);
  v("emptySlots", emptySlots);
  v("checkData", checkData);
  v("harvest", harvest);
  v("path", path);
  v("data", data);
}

// The lookup replaces whatever the scene stored in the `plant` field.
void Locations::start() { plant = scene().findWithTag(kGardenTag); }

Garden* Locations::garden() const { return plant ? plant->getComponent<Garden>() : nullptr; }

// Each operation asks for the id afresh, so it acts on the location open at the moment of the
// call.
std::optional<std::string> Locations::openId() const {
  const Garden* field = garden();
  if (!field || field->locationName.empty()) {
    engine().log.warning("Locations: no location is open");
    return std::nullopt;
  }
  return objectId(field->locationName);
}

std::int64_t Locations::now() const { return engine().clock.unixSeconds(); }

// The slot count is widened before one is added, so a count at the 32-bit maximum does not
// overflow. With 2 slots the next costs 30 × 3 = 90.
std::int64_t Locations::slotPrice() const { return kSlotPrice * (std::int64_t(numberOfSlots) + 1); }

// The panel

// The labels show what the reload of this very frame read.
void Locations::frameStep() {
  const Garden* field = garden();
  const bool open = field && !field->locationName.empty();
  if (open && !checkData) reload(locationPart(field->locationName), objectId(field->locationName));
  showCounts();
  // An item waiting to be collected has no countdown, and after an unreadable file the empty queue
  // ends the step here too.
  if (!open || loadedData.items.empty() || harvest) return;
  const std::int64_t remaining = secondsUntil(loadedData.items.front().endTime, now());
  setText(endUI, GetRes(remaining));
  // With an end time of 100, at 99 one second remains: the next frame reloads, finds the item
  // still running and comes back here. At 100 the reload finds it finished and sets `harvest`,
  // which stops the countdown.
  if (remaining <= 1) checkData = false;
}

void Locations::showCounts() {
  setText(numberOfSlotsText, std::to_string(numberOfSlots));
  setText(emptySlotsText, std::to_string(emptySlots));
  setText(countRubyText, std::to_string(slotPrice()));
  setText(levelText, std::to_string(loadedData.level));
}

void Locations::reload(const std::string& scenery, const std::string& id) {
  showScenery(scenery);
  // Set before the read, so a file that cannot be used is tried once and not again on every frame.
  checkData = true;
  engine().log.line("----------------------------------------------- ********************");
  std::optional<LocationsData> read = GetData(id);
  if (!read) {
    showUnreadable();
    return;
  }
  loadedData = std::move(*read);
  emptySlots = loadedData.emptySlots;
  numberOfSlots = loadedData.numberOfSlots;
  // The state is decided afresh: a finished item found here, or none, says nothing about the
  // next location opened, nor about a clock set back.
  harvest = false;
  if (loadedData.items.empty()) {
    setText(restUI, "");
    // With `dest` true, InstanceUI clears the icons and returns before it reaches `restUI`, which
    // is why that label is emptied separately.
    InstanceUI(0, true);
    setActive(nullUI, true);
    return;
  }
  setActive(nullUI, false);
  InstanceUI(0, false);
  // Looking at the first item is enough, because SetData gives no item an earlier end than the one
  // queued before it.
  harvest = finished(loadedData.items.front(), now());
  setActive(timeUI, !harvest);
  setActive(harvestUI, harvest);
}

void Locations::showScenery(const std::string& scenery) {
  if (!wrap) return;
  for (GameObject* child : wrap->transform().children()) scene().destroy(*child);
  // Each template with the matching name is cloned, so one location part may bring in several
  // objects; a name without a template leaves `wrap` without scenery.
  for (const ObjectRef& place : productionList)
    if (place && place->name() == scenery) scene().instantiate(*place, wrap.get());
}

// A location whose file cannot be used shows no queue and offers nothing to collect.
void Locations::showUnreadable() {
  loadedData = {};
  // A default LocationsData has 2 slots, 2 free and level 1. Without these zeros the labels would
  // show an unreadable location as a new one.
  loadedData.numberOfSlots = loadedData.emptySlots = loadedData.level = 0;
  numberOfSlots = emptySlots = 0;
  harvest = false;
  InstanceUI(0, true);
  setText(restUI, "");
  for (const ObjectRef* state : {&nullUI, &timeUI, &harvestUI}) setActive(*state, false);
}

// The old icons are destroyed in either case; `dest` true stops there. `i` chooses only the large
// icon, since the small ones are taken from items 1 to 5 whatever `i` is.
void Locations::InstanceUI(int i, bool dest) {
  GameObject* row = insertIntoUI.get();
  if (row)
    for (GameObject* child : row->transform().children()) scene().destroy(*child);
  if (dest) return;
  const std::vector<LocationsItem>& items = loadedData.items;
  if (row && i >= 0 && std::size_t(i) < items.size()) iconsOf(items[std::size_t(i)].name, *row);
  float offset = 0;
  for (std::size_t j = 1; row && j <= kSmallIcons && j < items.size(); ++j)
    for (GameObject* icon : iconsOf(items[j].name, *row)) {
      // From where the icon lies as it is cloned, in units of its canvas: the row keeps its
      // look on every screen, and the icons never overlap.
      auto* element = icon->getComponent<UIElement>();
      // Without a UIElement the unit is 0 and the icon stays as cloned; the test below also keeps
      // the division from a zero scale.
      const float unit = element ? element->screenScale() : 0.0f;  // pixels a unit
      if (unit > 0) {
        element->size = Vector2(kSmallIconSize);
        const Vector2 at = element->position() / unit;
        engine().log.line(floatJson(at.x).dump());
        // Worked out in canvas units and turned back into pixels at the end. For an icon cloned at
        // x = 20, the second in the row has offset 45 and lands at 45 + 1.55 × 20 = 76 units.
        element->moveTo(Vector2(offset + kSmallIconSpread * at.x, at.y) * unit);
      }
      offset += kSmallIconStep;
    }
  // The comparison comes first because the sizes are unsigned and a short queue would wrap around.
  // Eight items give "+2", six or fewer an empty text.
  setText(restUI,
          items.size() > kIconsShown ? "+" + std::to_string(items.size() - kIconsShown) : "");
}

// Returns one clone for each template named after the product. A product without a template gives
// an empty list, so its item takes no room in the row.
std::vector<GameObject*> Locations::iconsOf(const std::string& product, GameObject& row) {
  std::vector<GameObject*> made;
  for (const ObjectRef& icon : harvestUIListImage)
    if (icon && icon->name() == product) made.push_back(&scene().instantiate(*icon, &row));
  return made;
}

// Leading units that are zero are left out, but zeros after the first shown unit stay: 3605 gives
// "1 H : 0 M : 5 S", and 93784 gives "1 D : 2 H : 3 M : 4 S".
std::string Locations::GetRes(std::int64_t val) {
  const std::int64_t days = val / 86400, hours = val / 3600 % 24, minutes = val / 60 % 60,
                     seconds = val % 60;
  const auto part = [](std::int64_t n, const char* unit) { return std::to_string(n) + unit; };
  if (val >= 86400)
    return part(days, " D : ") + part(hours, " H : ") + part(minutes, " M : ") +
           part(seconds, " S");
  if (hours >= 1) return part(hours, " H : ") + part(minutes, " M : ") + part(seconds, " S");
  if (minutes >= 1) return part(minutes, " M : ") + part(seconds, " S");
  return part(seconds, " S");
}

// The file

std::optional<Locations::LocationsData> Locations::GetData(const std::string& idObject) {
  return readRecord<LocationsData>(engine(), {IdFileName{IdFile::Location, idObject}, path, data},
                                   kLocationRead);
}

// When the record cannot be written, `loadedData` and `checkData` keep their values and the caller
// must not go on as if the change had happened.
bool Locations::write(const std::string& id, const LocationsData& changed) {
  if (!writeRecord(engine(), {IdFileName{IdFile::Location, id}, path, data}, changed)) return false;
  loadedData = changed;
  checkData = false;
  return true;
}

void Locations::atLimit(const std::string& id) {
  engine().log.warning("Locations: a count of the location " + inQuotes(id) +
                       " is at its limit; nothing changes");
}

// A count change reaches Resources.json first, in the same frame, and then the location file that
// follows from it; a location file that cannot be written takes the change back.
bool Locations::commit(const std::string& id, const LocationsData& changed,
                       const std::vector<Text*>& labels, std::int32_t amount) {
  std::vector<std::string> before;
  for (Text* label : labels) {
    // The texts are kept as they stand, so that taking the change back restores them exactly
    // instead of computing the old count from the new one.
    before.push_back(label->text);
    addToLabel(*label, amount, engine().log);
  }
  saveLedger(resources);
  if (write(id, changed)) return true;
  for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->text = before[i];
  saveLedger(resources);
  return false;
}

void Locations::SetData(const std::string& str) {
  Log& log = engine().log;
  const std::optional<std::int64_t> seconds = parseSeconds(locationPart(str));
  if (!seconds) {
    log.warning("Locations: the option " + inQuotes(str) +
                " holds no whole seconds between two \"↑\"; nothing is queued");
    return;
  }
  log.line(std::to_string(*seconds));
  log.line("****************************************");
  if (*seconds < 0) {
    log.warning("Locations: the option " + inQuotes(str) +
                " has a negative duration; nothing is queued");
    return;
  }
  const std::optional<std::string> id = openId();
  if (!id) return;
  std::optional<LocationsData> changed = GetData(*id);
  if (!changed) return;
  // An item starts when the last queued one ends, or now if that moment has passed. With
  // `lastTime` 1000 and 60 seconds, it ends at 1060 when now is 900, and at 1260 when now is 1200.
  const std::int64_t start = std::max(changed->lastTime, now());
  // Tested by subtraction, because the sum itself could overflow. The negative durations refused
  // above would make this subtraction overflow in turn.
  if (start > std::numeric_limits<std::int64_t>::max() - *seconds) {
    log.warning("Locations: " + inQuotes(str) + " would end past the clock's last moment; " +
                "nothing is queued");
    return;
  }
  if (!addTo(changed->emptySlots, -1)) {
    atLimit(*id);
    return;
  }
  // The item's end also becomes the start of the next one. Collecting does not touch `lastTime`,
  // so removing an item does not move the later ones forward.
  changed->lastTime = start + *seconds;
  changed->items.push_back({productName(str), changed->lastTime});
  log.line(std::to_string(now() + *seconds));
  if (!write(*id, *changed)) return;
  log.line(toJsonText(*changed, true));
  addTo(emptySlots, -1);
}

// The ledger's labels of the resource, every one holding a count; nullopt, logged, when there is
// no ledger or one of them holds no count, and then nothing is `done`.
std::optional<std::vector<Text*>> Locations::countsOf(std::string_view resource,
                                                      std::string_view done) {
  Log& log = engine().log;
  const ResourcesController* ledger = findLedger(resources);
  if (!ledger) {
    log.warning("Locations: no ledger; " + std::string(done));
    return std::nullopt;
  }
  std::vector<Text*> labels = ledger->labelsNamed(resource);
  bool counts = true;
  // `labelCount` stands to the left of `&&`, so the remaining labels are still examined after one
  // has failed.
  for (const Text* label : labels) counts = labelCount(*label, log).has_value() && counts;
  if (!counts) {
    log.warning("Locations: " + inQuotes(resource) + " does not hold a count; " +
                std::string(done));
    return std::nullopt;
  }
  // An empty list is not a refusal: the caller goes on and changes the location with no label to
  // adjust.
  if (labels.empty()) log.warning("Locations: no label counts " + inQuotes(resource));
  return labels;
}

void Locations::ResourceCollection() {
  const std::optional<std::string> id = openId();
  if (!id) return;
  std::optional<LocationsData> changed = GetData(*id);
  if (!changed || changed->items.empty()) return;
  // The labels are checked before anything changes, so a product whose count is unusable stays in
  // the queue.
  const auto labels = countsOf(changed->items.front().name, "nothing is collected");
  if (!labels) return;
  if (!addTo(changed->emptySlots, 1)) {
    atLimit(*id);
    return;
  }
  changed->items.erase(changed->items.begin());
  if (!commit(*id, *changed, *labels, 1)) return;
  addTo(emptySlots, 1);
  // Holds until the next frame's reload, which decides the state anew for the item that is now
  // first.
  harvest = false;
}

void Locations::AddSlot() {
  const std::optional<std::string> id = openId();
  if (!id) return;
  std::optional<LocationsData> changed = GetData(*id);
  if (!changed) return;
  const auto rubies = countsOf(kRubies, "no slot is bought");
  if (!rubies) return;
  const std::int64_t price = slotPrice();
  // The price is tested first, because `commit` takes a 32-bit amount; it fits up to 71582787
  // slots. The counts raised here belong to the copy, so a refusal halfway leaves the file and the
  // panel alone.
  if (!std::in_range<std::int32_t>(price) || !addTo(changed->numberOfSlots, 1) ||
      !addTo(changed->emptySlots, 1)) {
    atLimit(*id);
    return;
  }
  if (!commit(*id, *changed, *rubies, std::int32_t(-price))) return;
  addTo(numberOfSlots, 1);
  addTo(emptySlots, 1);
}

void Locations::AddLevel() {
  const std::optional<std::string> id = openId();
  if (!id) return;
  std::optional<LocationsData> changed = GetData(*id);
  if (!changed) return;
  if (!addTo(changed->level, 1)) {
    atLimit(*id);
    return;
  }
  // No ledger count is involved, so a plain write is enough. It puts the new level into
  // `loadedData`, where showCounts finds it.
  write(*id, *changed);
}

}  // namespace farm
