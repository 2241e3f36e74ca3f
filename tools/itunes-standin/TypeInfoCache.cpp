#include "tools/itunes-standin/TypeInfoCache.h"

#include <oleauto.h>

#include <vector>

namespace standin {

namespace {

ITypeLib* g_lib = nullptr;
struct Cached {
  GUID guid;
  ITypeInfo* info;
};
std::vector<Cached> g_infos;

}  // namespace

ITypeLib* StandinTypeLib() {
  if (!g_lib) {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return nullptr;
    if (FAILED(LoadTypeLibEx(path, REGKIND_NONE, &g_lib))) g_lib = nullptr;
  }
  return g_lib;
}

ITypeInfo* TypeInfoFor(REFGUID guid) {
  for (const auto& c : g_infos)
    if (IsEqualGUID(c.guid, guid)) return c.info;
  ITypeLib* lib = StandinTypeLib();
  ITypeInfo* info = nullptr;
  if (!lib || FAILED(lib->GetTypeInfoOfGuid(guid, &info))) return nullptr;
  g_infos.push_back({guid, info});
  return info;
}

void ReleaseTypeInfos() {
  for (auto& c : g_infos) c.info->Release();
  g_infos.clear();
  if (g_lib) g_lib->Release();
  g_lib = nullptr;
}

}  // namespace standin
