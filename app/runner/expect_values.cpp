// Expectations on what an object shows and holds: its colour, its rotation and any field of its
// components.
#include <algorithm>
#include <cmath>

#include "app/runner/runner.h"
#include "app/runner/words.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace farm {
using namespace script;
namespace {

// The colour an object shows: its image's, else its label's, else its renderer's.
Color shownColor(const GameObject& object, const std::string& path) {
  if (const auto* image = object.getComponent<Image>()) return image->color;
  if (const auto* text = object.getComponent<Text>()) return text->color;
  if (const auto* renderer = object.getComponent<Renderer>()) return renderer->color;
  fail(path + " has no image, label or renderer");
}

// The angle between two rotations, in degrees, reckoned in double so that a few thousandths of
// a degree still show.
double degreesBetween(Quaternion a, Quaternion b) {
  const glm::dquat d = glm::inverse(glm::dquat(a)) * glm::dquat(b);
  return glm::degrees(2 * std::atan2(glm::length(glm::dvec3(d.x, d.y, d.z)), std::abs(d.w)));
}

// Equal, with numbers that were floats equal to a float's precision.
bool sameValue(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number() && (a.is_number_float() || b.is_number_float())) {
    const double x = a.get<double>(), y = b.get<double>();
    return std::abs(x - y) <= 1e-6 * std::max({1.0, std::abs(x), std::abs(y)});
  }
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_array()) return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameValue);
  if (a.is_object())
    return std::all_of(a.items().begin(), a.items().end(), [&](const auto& member) {
      return b.contains(member.key()) && sameValue(member.value(), b.at(member.key()));
    });
  return a == b;
}

}  // namespace

void Runner::expectColor(const Words& w) {
  arity(w, 7, 8, "expect color OBJECT R G B A [TOLERANCE]");
  const Color got = shownColor(object(w[2]), w[2]);
  const Color want(single(w[3]), single(w[4]), single(w[5]), single(w[6]));
  const float within = w.size() == 8 ? tolerance(w[7]) : 0.002f;
  if (glm::any(glm::greaterThan(glm::abs(got - want), Color(within))))
    fail("expected color of " + w[2] + " " + colorJson(want).dump() + ", got " +
         colorJson(got).dump());
}

void Runner::expectRotation(const Words& w) {
  arity(w, 6, 7, "expect rotation OBJECT X Y Z [TOLERANCE]");
  const Quaternion got = object(w[2]).transform().rotation();
  const Vector3 want(single(w[3]), single(w[4]), single(w[5]));
  const float within = w.size() == 7 ? tolerance(w[6]) : 0.01f;
  if (degreesBetween(fromEulerDegrees(want), got) > within)
    fail("expected rotation of " + w[2] + " " + vectorJson(want).dump() + ", got " +
         vectorJson(toEulerDegrees(got)).dump());
}

void Runner::expectField(const Words& w) {
  arity(w, 6, 6, "expect field OBJECT COMPONENT FIELD VALUE");
  Component& holder = component(w, 2);
  std::string error;
  const std::optional<Json> got = writeSceneField(holder, w[4], error);
  const std::optional<Json> want =
      got ? sceneFieldAfter(holder, w[4], sceneValue(w[5]), error) : std::nullopt;
  if (!want) fail(error);
  if (!sameValue(*got, *want))
    fail("expected field " + w[3] + "." + w[4] + " of " + w[2] + " " + want->dump() + ", got " +
         got->dump());
}

}  // namespace farm
