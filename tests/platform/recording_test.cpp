// A recorded game as text: what is written reads back the same, a frame's line holds only what
// changed, and anything that is not a recording is refused with its line and the reason.
#include "platform/recording.h"

#include <gtest/gtest.h>

#include "platform/recording_file.h"
#include "tests/support/save_folder.h"

namespace farm {
namespace {

// Builds recordings in memory, turns them into text, and compares either that text or what
// parseRecording makes of it. aGame feeds the round trip with values that are easy to lose, while
// kStart is a good first line that the refusal cases extend or damage. kWall is a wall time in
// microseconds; the expected frame lines spell out the same number, so the two have to change
// together. The last test leaves the text form aside and passes the recorded files through two
// save folders.
constexpr std::int64_t kWall = 1798070400'000'000;  // 2026-12-24 00:00 UTC

// The refusal cases depend on this exact spelling: they search it for pieces such as "seed": 7 to
// replace, and cut off its last two characters to add files.
const char* const kStart =
    R"({"farm-recording": 1, "scene": "s.json", "seed": 7, "zone": "UTC", "platform": "phone",)"
    R"( "screen": [1280, 720], "wall": 1798070400000000, "files": []})";

// The state is taken before any endFrame, so the button is both newly down and held.
Input::State pressedAt(Vector2 at) {
  Input input;
  input.movePointer(at);
  input.press(PointerButton::Primary);
  return input.state();
}

// Four frames with awkward values: the largest unsigned 64-bit seed, text outside ASCII, and a
// file of raw bytes. That file's length, 12, is given because the bytes include a zero, where a
// plain C string would end.
Recording aGame() {
  Recording game;
  game.start = {"scenes/farm.json",
                18446744073709551615u,
                "Europe/Moscow",
                PlatformKind::Desktop,
                {800, 600},
                kWall,
                {{"Resources.json", "{\"Items\": [\"Рыбы\"]}"},
                 {"streaming/Locations/mine.json", std::string("\xff\0\x80 not text", 12)}}};
  Input input;
  // The wall time comes from the number of frames already stored, so the four frames stand at
  // kWall plus 0, 16000, 32000 and 48000 microseconds, whatever length each is given.
  const auto frame = [&](double seconds, Vector2 screen) {
    game.frames.push_back(
        {seconds, kWall + std::int64_t(game.frames.size()) * 16'000, screen, input.state()});
    // Ends the frame only after its state is stored; the other way round, presses made for this
    // frame would be recorded as already past.
    input.endFrame();
  };
  frame(0.016, {800, 600});
  input.movePointer({12.5f, 700});
  input.press(PointerButton::Primary);
  input.setTouchCount(1);
  frame(0.1, {800, 600});
  frame(0.001, {1920, 1080});  // held, and the window made larger
  // Released and pressed again within one frame, so the button goes up and down and is still held
  // at the end. The secondary button does the reverse: it goes down and up and is not held.
  input.release(PointerButton::Primary);
  input.press(PointerButton::Primary);
  input.press(PointerButton::Secondary);
  input.release(PointerButton::Secondary);
  input.scroll(-2);
  input.pressKey("f2");
  input.pressKey("left shift");
  frame(0.05, {1920, 1080});
  game.endWallMicros = kWall + 1'000'000;
  return game;
}

TEST(Recording, WhatIsWrittenReadsBackTheSame) {
  for (const bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed" : "cut short");
    Recording game = aGame();
    // A recording without an end time stands for a game that stopped before writing its last line;
    // it must still read back, with the end time unset.
    if (!closed) game.endWallMicros.reset();
    std::string error;
    const std::optional<Recording> read = parseRecording(recordingText(game), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, game);
  }
}

TEST(Recording, AFrameLineHoldsOnlyWhatChanged) {
  const RecordingStart start{"s.json", 7, "UTC", PlatformKind::Phone, {1280, 720}, kWall, {}};
  // The first frame has no frame before it, so its line is measured against one made from the
  // start. The screen equals the start's 1280 by 720 and is therefore left out.
  const RecordedFrame first = firstBefore(start);
  RecordedFrame pressed{0.02, kWall, {1280, 720}, pressedAt({10, 20})};
  EXPECT_EQ(
      recordedFrameLine(pressed, first),
      R"({"dt":0.02,"wall":1798070400000000,"pointer":[10.0,20.0],"primary":["down","held"]})");
  RecordedFrame held = pressed;
  // A state that is just what carries over from the frame before adds nothing: the line keeps only
  // "dt" and "wall", and the button still held is not named again.
  held.input = Input::carriedOver(pressed.input);
  EXPECT_EQ(recordedFrameLine(held, pressed), R"({"dt":0.02,"wall":1798070400000000})");
}

TEST(Recording, WhatIsNotARecordingIsRefusedWithItsLine) {
  // Also used to find the places to replace in fresh copies of kStart, so it must stay the same
  // text.
  const std::string start = kStart;
  // Left without its closing brace so that a case can add members before closing it; one case
  // leaves it open on purpose.
  const std::string frame = R"({"dt": 0.02, "wall": 1798070400000000)";
  const std::string withFile = start.substr(0, start.size() - 2);  // "files": [ ... ]
  // The error is a piece of the message, not the whole of it, so some cases leave out the line
  // number or the end of the sentence.
  const struct {
    std::string text, error;
  } cases[] = {
      {"", "line 1: empty"},
      {"{\"dt\": 0.02}", "line 1: no \"farm-recording\""},
      {R"({"farm-recording": 2})",
       "line 1: this is a recording of version 2; this game reads version 1"},
      {start + "\n" + frame + "}\n\n", "line 3: not a line of JSON"},
      {start + "\n" + frame, "line 2: not a line of JSON"},
      {start + "\n[1]", "line 2: a frame's line is not a JSON object"},
      {start + "\n" + frame + ", \"mouse\": 1}", "line 2: unknown member \"mouse\""},
      {start + "\n{\"wall\": 1798070400000000}", "line 2: no \"dt\""},
      {start + "\n{\"dt\": 0, \"wall\": 1}", "line 2: \"dt\" is a frame's length"},
      {start + "\n{\"dt\": 10.5, \"wall\": 1}", "line 2: \"dt\" is a frame's length"},
      {start + "\n{\"dt\": \"0.02\", \"wall\": 1}", "line 2: \"dt\" is a frame's length"},
      {start + "\n{\"dt\": 0.02, \"wall\": 253402300800000000}", "line 2: \"wall\" is a wall"},
      {start + "\n{\"dt\": 0.02, \"wall\": 1.5}", "line 2: \"wall\" is a wall"},
      {start + "\n" + frame + ", \"pointer\": [1]}", "line 2: \"pointer\" is two numbers"},
      {start + "\n" + frame + ", \"pointer\": [1, 1e39]}", "line 2: \"pointer\" is two numbers"},
      {start + "\n" + frame + ", \"screen\": [0, 720]}", "line 2: \"screen\" is a width"},
      {start + "\n" + frame + ", \"screen\": [16385, 720]}", "line 2: \"screen\" is a width"},
      {start + "\n" + frame + ", \"touches\": -1}", "line 2: \"touches\" is a number"},
      {start + "\n" + frame + ", \"keys\": [\"\"]}", "line 2: \"keys\" is a list"},
      {start + "\n" + frame + ", \"keys\": \"a\"}", "line 2: \"keys\" is a list"},
      {start + "\n" + frame + ", \"primary\": [\"pressed\"]}", "line 2: \"primary\" is a list"},
      {start + "\n" + frame + ", \"primary\": [\"up\", \"up\"]}", "\"primary\" names \"up\" twice"},
      {start + "\n" + frame + ", \"secondary\": [\"down\"]}", "went down is held or up"},
      {start + "\n" + frame + ", \"secondary\": [\"held\", \"up\"]}", "after going up went down"},
      {start + "\n{\"end\": 1798070400000000}\n" + frame + "}", "line 3: a line after the end"},
      {start + "\n{\"end\": 1798070400000000, \"dt\": 1}", "line 2: unknown member \"dt\""},
      {std::string(kStart).replace(start.find("\"seed\": 7"), 9, "\"seed\": -7"),
       "line 1: \"seed\" is an integer"},
      {std::string(kStart).replace(start.find("UTC"), 3, "Mars/Olympus"),
       "\"zone\" names no time zone"},
      {std::string(kStart).replace(start.find("phone"), 5, "tablet"), "\"platform\" is \"phone\""},
      {withFile + R"({"path": "../Resources.json", "text": ""}]})", "leaves the save folder"},
      {withFile + R"({"path": "/etc/passwd", "text": ""}]})", "leaves the save folder"},
      {withFile + R"({"path": "a//b.json", "text": ""}]})", "leaves the save folder"},
      {withFile + R"({"path": "data/./b.json", "text": ""}]})", "leaves the save folder"},
      {withFile + R"({"path": "", "text": ""}]})", "leaves the save folder"},
      {withFile + R"({"path": "a.json", "text": ""}, {"path": "a.json", "text": ""}]})",
       "the file \"a.json\" comes twice"},
      {withFile + R"({"path": "a.json"}]})", "has a \"text\" or a \"base64\""},
      {withFile + R"({"path": "a.json", "text": "", "base64": ""}]})", "has a \"text\" or a"},
      {withFile + R"({"path": "a.json", "base64": "abc"}]})", "a \"base64\" that is not base64"},
      {withFile + R"({"path": "a.json", "base64": "a=bc"}]})", "a \"base64\" that is not base64"},
      {withFile + R"({"path": "a.json", "text": "", "size": 0}]})", "unknown member \"size\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(parseRecording(c.text, error));
    // The message is printed on failure, because a refusal for the wrong reason would pass the
    // check above.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(Recording, TheSaveFolderGoesInWithWhatTheGameReadsAndComesBackWhole) {
  testing::SaveFolder from{"recorded-folder"}, to{"restored-folder"};
  // Listed in byte order of their paths, capitals before small letters, because the comparisons
  // below are of whole vectors and depend on order. The last file holds a lone byte that is not
  // valid UTF-8.
  const std::vector<RecordedFile> files = {{"Quests.json", "{\"items\":[]}"},
                                           {"Resources.json.prev", "{\"Items\": []}"},
                                           {"data/Resources.json", "{}"},
                                           {"mine.json.broken-20261224-000000", "{"},
                                           {"prefs.json", "{}"},
                                           {"streaming/Locations/Garden/1.json", "\xc3"}};
  std::string error;
  ASSERT_TRUE(writeSaveFolderFiles(from.path, files, error)) << error;
  // These are written into the same folder but must not turn up when it is read: the result below
  // is still exactly the first list.
  const std::vector<RecordedFile> left = {
      {"reports.jsonl", "{}\n"}, {".farm-save", "made by farm\n"}, {".Quests.json.Ab12Cd", "{"}};
  ASSERT_TRUE(writeSaveFolderFiles(from.path, left, error)) << error;
  EXPECT_EQ(saveFolderFiles(from.path), files);
  // The second folder receives only the recorded files, so reading it back shows that nothing else
  // is needed to restore them.
  ASSERT_TRUE(writeSaveFolderFiles(to.path, files, error)) << error;
  EXPECT_EQ(saveFolderFiles(to.path), files);
}

}  // namespace
}  // namespace farm
