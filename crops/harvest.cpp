/*
 * Runs a crop bed from seed to harvest and back. The bed file is loaded first, then the model it
 * calls for is cloned, and from then on each frame handles the pointer before growth. Ripeness
 * follows the wall clock alone, while the model's scale follows frame time and stops with the
 * game, so a ripe bed may still show a small model. Planting, growth and harvest all change the
 * same saved fields, which reach the file through `Save`.
 */
#include "crops/harvest.h"

#include <limits>
#include <vector>

#include "field/garden.h"
#include "platform/engine.h"
#include "state/counts.h"
#include "state/name_markers.h"
#include "state/record_file.h"
#include "state/resources_controller.h"

namespace farm {
namespace {

// The moment a bed can be harvested; none when it lies past the 64-bit range, so it never comes.
std::optional<std::int64_t> ripeMoment(std::int64_t startTime, std::int64_t needSeconds) {
  std::int64_t at = 0;
  if (!__builtin_add_overflow(startTime, needSeconds, &at)) return at;
  // Past the earliest moment the bed is long ripe; past the latest it never will be.
  if (needSeconds < 0) return std::numeric_limits<std::int64_t>::min();
  return std::nullopt;
}

}  // namespace

void Harvest::earlyStart() {
  plant = scene().findWithTag(kGardenTag);
  Load();
}

// The order relies on `earlyStart`: by now the garden is found and the bed file has set `planted`,
// `plantName` and `localScale`, which the clone needs.
void Harvest::start() {
  InstantiatePlant();
  startRoutine(SaveResources());
  resources = scene().findWithTag(kLedgerTag);
}

void Harvest::frameStep() {
  const auto& hit = engine().pointerHit();
  // With the pointer elsewhere the check answers true and growth goes on. A planted bed under the
  // pointer that is not harvested answers false, so its `DelayTimer` stands still for that frame.
  if (PointerCheck(hit && hit->colliderObject == &gameObject())) GrowthStep();
}

void Harvest::Load() {
  using record_file::Read;
  const Read read = record_file::readInto(
      engine(), bedFile(), *this,
      {.ownerMakes = true,
       .consequence = "the bed keeps the scene's values and is not saved until the next start"});
  // Set before the `Save` below, which does nothing while `saving_` is false.
  saving_ = read == Read::Parsed || read == Read::Missing;
  if (read == Read::Missing) Save();
}

void Harvest::Save() {
  if (saving_) writeRecord(engine(), bedFile(), *this);
}

RecordFile Harvest::bedFile() {
  return {IdFileName{IdFile::Bed, objectId(gameObject().name())}, path, data};
}

Routine Harvest::SaveResources() {
  for (;;) {
    Save();
    co_await seconds(10).inTurn();
  }
}

void Harvest::InstantiatePlant() {
  const Garden* field = garden();
  if (!planted || !field) return;
  for (const ObjectRef& original : field->plants) {
    if (!original || original->name() != plantName) continue;
    GameObject& model = scene().instantiate(*original, &gameObject());
    // The saved scale brings a half-grown model back at the size it had reached.
    model.transform().setLocalScale(localScale);
    instantiatePlant = &model;
  }
}

bool Harvest::PointerCheck(bool overBed) {
  const Garden* field = overBed ? garden() : nullptr;
  if (!field) return true;
  // `harvest` stands last because it changes the bed: it runs only in harvest mode and on a ripe
  // bed.
  if (planted) return field->harvesting && ripe() && harvest();
  if (field->selectedPlant.empty()) return false;
  plantSeed(field->selectedPlant);
  return true;
}

void Harvest::plantSeed(const std::string& seed) {
  planted = true;
  plantName = seed;
  startTime = engine().clock.unixSeconds();
  InstantiatePlant();
}

// Works in two passes: every label is checked before any is raised, so a refusal cannot leave some
// of them counted. With no ledger or no label of that name there is nothing to raise, and the bed
// is still cleared.
bool Harvest::harvest() {
  auto* ledger = resources ? resources->getComponent<ResourcesController>() : nullptr;
  const std::vector<Text*> labels = ledger ? ledger->labelsNamed(plantName) : std::vector<Text*>{};
  for (const Text* label : labels) {
    if (parseCount(label->text)) continue;
    // The pointer resting on the bed tries again every frame, so the refusal is logged once and
    // again only after a harvest has gone through.
    if (!refusalLogged_)
      engine().log.warning("\"" + gameObject().name() + "\" is not harvested: the label \"" +
                           plantName + "\" holds \"" + label->text + "\", which is not a count");
    refusalLogged_ = true;
    return false;
  }
  refusalLogged_ = false;
  for (Text* label : labels) addToLabel(*label, 1, engine().log);
  if (GameObject* model = instantiatePlant.get()) scene().destroy(*model);
  instantiatePlant = {};
  // The next planting clones its model at this scale, since `plantSeed` sets none.
  localScale = Vector3(kGrowthStep);
  planted = false;
  return true;
}

void Harvest::GrowthStep() {
  if (!planted) return;
  DelayTimer += float(engine().clock.frameTime());
  if (DelayTimer < Delay) return;
  // Subtracting keeps the part of the frame beyond the delay: with a `Delay` of 5, a timer at 5.02
  // goes on from 0.02. One frame makes at most one step.
  DelayTimer -= Delay;
  GameObject* model = instantiatePlant.get();
  if (!model || model->transform().localScale().y >= kFullGrown) return;
  model->transform().setLocalScale(model->transform().localScale() + Vector3(kGrowthStep));
  localScale = model->transform().localScale();
  Save();
}

std::optional<std::int64_t> Harvest::ripeAt() const { return ripeMoment(startTime, needSeconds); }

bool Harvest::ripe() const {
  return planted && ripeBy(startTime, needSeconds, engine().clock.unixSeconds());
}

// The moment itself counts: a start of 1000 and a need of 60 make the bed ripe from 1060 on, and
// not at 1059.
bool Harvest::ripeBy(std::int64_t startTime, std::int64_t needSeconds, std::int64_t at) {
  const std::optional<std::int64_t> moment = ripeMoment(startTime, needSeconds);
  return moment && at >= *moment;
}

Garden* Harvest::garden() const { return plant ? plant->getComponent<Garden>() : nullptr; }

void Harvest::setMoveScale(Vector3 scale) {
  GameObject* move = scene().findWithTag(kMoveTag);
  // An overlap reports its stay repeatedly, so the scale is set only when it differs.
  if (move && move->transform().localScale() != scale) move->transform().setLocalScale(scale);
}

}  // namespace farm
