#pragma once
// The Tag command: a small editor of the current track's tags built from input prompts. It lists
// the tags (Enter on one offers to delete it), and asks for a new one. What it acts on comes
// through TagEditorPorts, so that the editor runs in tests without a prompt, a box or iTunes.
#include <cstdint>
#include <string>
#include <vector>

#include "agent/osd/PromptItem.h"
#include "agent/player/Tags.h"

namespace plk {

class TagEditorPorts {
 public:
  virtual ~TagEditorPorts() = default;
  virtual int32_t Ask(const PromptRequest& request) = 0;
  // The "Delete tag?" box; true for Yes. It runs a message loop of its own, so the track may
  // change while it is open.
  virtual bool ConfirmDelete() = 0;
  // A mark of iTunes' current track, and whether that track is still the current one. An empty
  // mark (no track, not attached) never matches.
  virtual std::wstring MarkTrack() = 0;
  virtual bool IsCurrentTrack(const std::wstring& mark) = 0;
  // Writes one edit into the current track's tag field.
  virtual void WriteTagEdit(const TagEdit& edit) = 0;
};

// Runs the editor over `tags`, the bridge's list for the current track. Edits change the list,
// and are written only while the track they were made for is still the current one.
void RunTagEditor(TagEditorPorts& ports, std::vector<std::wstring>& tags);

}  // namespace plk
