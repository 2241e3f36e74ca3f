#include "common/InstalledConfig.h"

#include "common/ConfigTree.h"
#include "common/ConfigWriter.h"
#include "common/NewFile.h"

namespace plk {

std::string InstalledConfigBytes() {
  const std::string text = std::string("<plk rawversion=\"") + kInstalledRawVersion + "\" prettyversion=\"" +
                           kInstalledPrettyVersion + "\"><hotkeys/><settings><Player value=\"1\"/></settings></plk>";
  ConfigTree tree;
  ParseConfigTree(text, tree);
  return SerializeConfigTree(tree);
}

bool LayDownConfigFile(const std::wstring& path) { return CreateNewFileBytes(path, InstalledConfigBytes()); }

}  // namespace plk
