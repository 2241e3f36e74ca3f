#pragma once
// config.xml as an element tree. Names, attribute values and text stay exactly as the file spells
// them (UTF-8, references not decoded, line breaks not normalised), so whatever the program does
// not touch is written back unchanged.
#include <pugixml.hpp>

#include <string>

#include "common/ConfigError.h"

namespace plk {

class ConfigTree {
 public:
  // The first top-level element named plk (in any letter case); empty before a successful open.
  pugi::xml_node root() const { return root_; }

 private:
  friend ConfigStatus ParseConfigTree(const std::string& fileBytes, ConfigTree& tree);
  friend ConfigStatus OpenConfigTree(const std::wstring& path, ConfigTree& tree);
  void Reset() {
    document_.reset();
    root_ = pugi::xml_node();
  }

  pugi::xml_document document_;
  pugi::xml_node root_;
};

// How deep elements may nest, the root counting as 1. A file with anything deeper is refused as
// "Error: Invalid tag found" at the first node too deep.
constexpr int kMaxConfigNesting = 256;

// Parses the whole of a file's bytes (UTF-16 with either byte order, or UTF-8, with or without a
// byte-order mark) and finds the root.
ConfigStatus ParseConfigTree(const std::string& fileBytes, ConfigTree& tree);

// Reads and parses the file at path; a file that cannot be read is FileNotFound, one that another
// program still holds after the read's wait is FileBusy, one larger than kMaxConfigBytes is
// FileTooLarge (and not read).
ConfigStatus OpenConfigTree(const std::wstring& path, ConfigTree& tree);

// Element and attribute names match without regard to letter case; the first match wins.
bool SameConfigName(const char* a, const char* b);
pugi::xml_node FindChild(pugi::xml_node parent, const char* name);
pugi::xml_attribute FindAttribute(pugi::xml_node element, const char* name);
// The child of that name, appended as the last child when there is none.
pugi::xml_node FindOrAppendChild(pugi::xml_node parent, const char* name);
// Replaces the value of the first attribute of that name, or appends the attribute. The value is
// stored as written in the file, so text must already be encoded (EncodeXmlText).
void SetAttribute(pugi::xml_node element, const char* name, const std::string& rawValue);

}  // namespace plk
