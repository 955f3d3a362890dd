#pragma once
// Every event the game sends to the report service, named and shaped in one place so that each
// is the same wherever it is sent from. An event either has no parameters or is about a subject
// (a product id, a resource list, a level): its map then has the one entry subject → "Good".
#include <string>
#include <string_view>

namespace farm {

class Engine;

enum class ReportEvent {
  FirstOpen,              // the layout is loaded and Save.json does not exist yet
  GameOpen,               // the layout is loaded from an existing Save.json
  LevelUp,                // about the level label's text before the level is raised
  QuestsQuests,           // about the resource list of a fulfilled quest
  ResourceClickExchange,  // about the resource list of a confirmed click exchange
  Purchase,               // about the product id of a completed purchase
  Test,                   // the shop's panels are shown
};

std::string_view reportName(ReportEvent event);
bool hasSubject(ReportEvent event);

// Sends an event without parameters.
void sendReport(Engine& engine, ReportEvent event);
// Sends an event about `subject`.
void sendReport(Engine& engine, ReportEvent event, const std::string& subject);

}  // namespace farm
