#include "agent/commands/TagEditor.h"

namespace plk {

namespace {

enum class Next { Stop, Add };

Next ShowTagList(TagEditorPorts& ports, std::vector<std::wstring>& tags) {
  // The tag lines are plain: what is typed into a line would be neither kept nor written, so
  // the lines take no typing.
  // The answer is read against the list as shown: a track change while the prompt is up
  // replaces `tags`.
  const std::vector<std::wstring> shown = tags;
  std::vector<PromptItem> items(shown.size() + 1);
  for (size_t i = 0; i < shown.size(); ++i) items[i].text = shown[i];
  items.back().text = L"+Add Tag+";
  const std::wstring mark = ports.MarkTrack();
  const int32_t answer = ports.Ask({L"Tags", items.data(), static_cast<int32_t>(items.size()), 0});
  if (answer < 0) return Next::Stop;
  const auto index = static_cast<size_t>(answer);
  if (index >= shown.size()) return Next::Add;
  const std::wstring tag = shown[index];
  if (!ports.ConfirmDelete()) return Next::Stop;
  // The box let a track change through: the removal was meant for the track the list showed.
  if (!ports.IsCurrentTrack(mark)) return Next::Stop;
  if (index < tags.size() && tags[index] == tag) tags.erase(tags.begin() + static_cast<std::ptrdiff_t>(index));
  ports.WriteTagEdit({TagEdit::Kind::Remove, tag, index});
  return Next::Stop;
}

bool AddTag(TagEditorPorts& ports, std::vector<std::wstring>& tags) {
  PromptItem entry;
  entry.kind = kPromptText;
  const std::wstring mark = ports.MarkTrack();
  if (ports.Ask({L"Add Tag", &entry, 1, 0}) < 0) return false;
  if (!ports.IsCurrentTrack(mark)) return false;
  tags.push_back(entry.text);
  ports.WriteTagEdit({TagEdit::Kind::Add, entry.text, 0});
  return true;
}

}  // namespace

void RunTagEditor(TagEditorPorts& ports, std::vector<std::wstring>& tags) {
  for (;;) {
    if (!tags.empty() && ShowTagList(ports, tags) == Next::Stop) return;
    if (!AddTag(ports, tags)) return;
  }
}

}  // namespace plk
