// The store's journal file: its entries read back as written, and a text that is not a journal
// is refused with the place of the fault.
#include "platform/purchase_journal.h"

#include <gtest/gtest.h>

namespace farm {
namespace {

using State = PurchaseEntry::State;

// One entry for each state. The credited one carries texts with line breaks, quotes, a backslash
// and Cyrillic letters, all of which must survive being stored as strings inside JSON.
TEST(PurchaseJournal, EntriesReadBackAsWritten) {
  PurchaseEntry pending{"1", "rubies_100", State::Pending, "", "", ""};
  PurchaseEntry credited{"2",
                         "money_1000",
                         State::Credited,
                         "/save/Resources.json",
                         "{\"Items\":[]}",
                         "{\n  \"Items\": [\"Пшеница\", \"\\\"\"]\n}"};
  PurchaseEntry done{"10", "gems", State::Done, "", "", ""};
  const std::vector<PurchaseEntry> entries = {pending, credited, done};
  std::string error;
  EXPECT_EQ(parsePurchaseJournal(writePurchaseJournal(entries), error), entries) << error;
  // No entries still make a valid journal: the result is an empty list, not the null that marks a
  // refusal.
  EXPECT_EQ(parsePurchaseJournal(writePurchaseJournal({}), error), std::vector<PurchaseEntry>{});
  // A pending entry has no such text yet, and the writer leaves the key out instead of storing it
  // empty.
  EXPECT_EQ(writePurchaseJournal({pending}).find("before"), std::string::npos);
}

// One faulty entry refuses the whole text, and the message names it by its index from zero. In the
// last row Items[0] is accepted without "before" because it is done, while the credited Items[1]
// needs it.
TEST(PurchaseJournal, ATextThatIsNotAJournalIsRefused) {
  const struct {
    const char* text;
    const char* error;
  } table[] = {
      {"",
       "not valid JSON at line 1, column 1 (syntax error while parsing value - unexpected end "
       "of input; expected '[', '{', or a literal)"},
      {"{\"Items\": [1e400]}", "number overflow parsing '1e400'"},
      {"[]", "expected an object whose \"Items\" is an array"},
      {"{\"items\": []}", "expected an object whose \"Items\" is an array"},
      {"{\"Items\": [7]}", "Items[0]: expected an object, not an integer"},
      {"{\"Items\": [{\"product\": \"a\", \"state\": \"done\"}]}",
       "Items[0]: \"transaction\" must be a text"},
      {"{\"Items\": [{\"transaction\": \"\", \"product\": \"a\", \"state\": \"done\"}]}",
       "Items[0]: \"transaction\" is empty"},
      {"{\"Items\": [{\"transaction\": \"1\", \"product\": 5, \"state\": \"done\"}]}",
       "Items[0]: \"product\" must be a text"},
      {"{\"Items\": [{\"transaction\": \"1\", \"product\": \"a\", \"state\": \"paid\"}]}",
       "Items[0]: \"state\" must be \"pending\", \"credited\" or \"done\", not \"paid\""},
      {"{\"Items\": [{\"transaction\": \"1\", \"product\": \"a\", \"state\": \"done\"}, "
       "{\"transaction\": \"2\", \"product\": \"a\", \"state\": \"credited\", \"file\": \"f\"}]}",
       "Items[1]: \"before\" must be a text"},
  };
  for (const auto& row : table) {
    // Declared inside the loop, so no message from an earlier row can pass for this one's.
    std::string error;
    EXPECT_EQ(parsePurchaseJournal(row.text, error), std::nullopt) << row.text;
    // The full wording is compared, so rewording a message in the parser means changing this table
    // too.
    EXPECT_EQ(error, row.error) << row.text;
  }
}

}  // namespace
}  // namespace farm
