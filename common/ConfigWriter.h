#pragma once
// The written form of config.xml: UTF-16LE with its byte-order mark, the declaration line, then
// the root element and everything under it, one element a line, indented by tabs, LF line ends.
// Whatever stands outside the root element is not written.
#include <string>

#include "common/ConfigTree.h"

namespace plk {

// The whole file as bytes.
std::string SerializeConfigTree(const ConfigTree& tree);

// Replaces the file at path with the tree; false when the file could not be written (the old
// file is then left as it was, and error, when given, holds the system's reason).
bool WriteConfigTree(const std::wstring& path, const ConfigTree& tree, unsigned long* error = nullptr);

}  // namespace plk
