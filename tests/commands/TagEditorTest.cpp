#include "agent/commands/TagEditor.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace plk {
namespace {

// The tag field of a track as the player holds it, edited the way the bridge writes it.
struct FakePorts : TagEditorPorts {
  using Answer = std::function<int32_t(const PromptRequest&)>;
  std::deque<Answer> answers;
  std::vector<std::wstring> prompts;  // "title: line|line|..."
  bool deleteAnswer = true;
  std::function<void()> duringBox;  // what happens while the box is open
  std::wstring track = L"1";
  std::wstring field;
  int writes = 0;

  int32_t Ask(const PromptRequest& r) override {
    std::wstring seen = r.title + L":";
    for (int32_t i = 0; i < r.itemCount; ++i) seen += (i ? L"|" : L" ") + r.items[i].text;
    prompts.push_back(seen);
    EXPECT_EQ(r.selection, 0);
    if (answers.empty()) return -1;
    Answer a = answers.front();
    answers.pop_front();
    return a(r);
  }
  bool ConfirmDelete() override {
    if (duringBox) duringBox();
    return deleteAnswer;
  }
  std::wstring MarkTrack() override { return track; }
  bool IsCurrentTrack(const std::wstring& mark) override { return mark == track; }
  void WriteTagEdit(const TagEdit& edit) override {
    ++writes;
    field = ApplyTagEdit(field, edit);
  }
};

FakePorts::Answer Enter(int32_t line) {
  return [line](const PromptRequest&) { return line; };
}
FakePorts::Answer Type(const wchar_t* text) {
  return [text](const PromptRequest& r) {
    r.items[0].text = text;
    return 0;
  };
}

using Tags = std::vector<std::wstring>;

TEST(TagEditor, ListDeleteAndAdd) {
  struct Case {
    const char* name;
    const wchar_t* field;
    std::vector<FakePorts::Answer> answers;
    bool deleteAnswer;
    std::vector<std::wstring> prompts;
    const wchar_t* fieldAfter;
    Tags tagsAfter;
  };
  const Case cases[] = {
      {"delete the second tag keeps the words", L"great live take *calm *loud", {Enter(1)}, true,
       {L"Tags: calm|loud|+Add Tag+"}, L"great live take *calm ", {L"calm"}},
      {"No in the box writes nothing", L"*calm *loud", {Enter(0)}, false, {L"Tags: calm|loud|+Add Tag+"},
       L"*calm *loud", {L"calm", L"loud"}},
      {"remove the only tag empties the field", L"*solo ", {Enter(0)}, true, {L"Tags: solo|+Add Tag+"}, L"", {}},
      {"escape in the list", L"*calm", {}, true, {L"Tags: calm|+Add Tag+"}, L"*calm", {L"calm"}},
      {"add, then escape in the list that follows", L"my note *calm",
       {Enter(1), Type(L"Ab1_"), }, true,
       {L"Tags: calm|+Add Tag+", L"Add Tag: ", L"Tags: calm|Ab1_|+Add Tag+"}, L"my note *calm *Ab1_ ", {L"calm", L"Ab1_"}},
      {"no tags: the add prompt at once; an empty entry adds an empty tag", L"words only", {Enter(0)}, true,
       {L"Add Tag: ", L"Tags: |+Add Tag+"}, L"words only * ", {L""}},
      {"escape in the add prompt", L"", {}, true, {L"Add Tag: "}, L"", {}},
  };
  for (const Case& c : cases) {
    FakePorts ports;
    ports.field = c.field;
    std::wstring parsed = c.field;
    Tags tags;
    ParseTags(parsed, tags);
    ports.answers.assign(c.answers.begin(), c.answers.end());
    ports.deleteAnswer = c.deleteAnswer;
    RunTagEditor(ports, tags);
    EXPECT_EQ(ports.prompts, c.prompts) << c.name;
    EXPECT_EQ(ports.field, c.fieldAfter) << c.name;
    EXPECT_EQ(tags, c.tagsAfter) << c.name;
  }
}

TEST(TagEditor, ATrackChangeWhileTheBoxIsOpenWritesNothing) {
  FakePorts ports;
  ports.field = L"*calm *loud";
  Tags tags = {L"calm", L"loud"};
  ports.answers = {Enter(0)};
  ports.duringBox = [&] {
    // The player moved on; the bridge took the new track's tags.
    ports.track = L"2";
    ports.field = L"*other";
    tags = {L"other"};
  };
  RunTagEditor(ports, tags);
  EXPECT_EQ(ports.writes, 0);
  EXPECT_EQ(ports.field, L"*other");
  EXPECT_EQ(tags, (Tags{L"other"}));
}

TEST(TagEditor, ATrackChangeWhileTheListIsUpWritesNothingAndAddsNothing) {
  // Enter on Cry's second tag while the player moved on to a track with one tag: the answer
  // still means that tag, not "+Add Tag+" of a shorter list.
  FakePorts ports;
  ports.field = L"*calm *loud";
  Tags tags = {L"calm", L"loud"};
  ports.answers = {[&](const PromptRequest&) {
    ports.track = L"2";
    ports.field = L"*other";
    tags = {L"other"};
    return 1;
  }};
  RunTagEditor(ports, tags);
  EXPECT_EQ(ports.prompts, (std::vector<std::wstring>{L"Tags: calm|loud|+Add Tag+"}));
  EXPECT_EQ(ports.writes, 0);
  EXPECT_EQ(tags, (Tags{L"other"}));
}

}  // namespace
}  // namespace plk
