#include "common/ConfigTree.h"

#include "common/FileBytes.h"
#include "common/TextEncoding.h"

namespace plk {

namespace {

// Fragment mode keeps text that stands outside any element, so a file that starts with text can
// be refused; escapes, end-of-line and attribute normalisation are off so values stay raw.
constexpr unsigned kParseFlags =
    pugi::parse_fragment |
    (pugi::parse_full & ~(pugi::parse_escapes | pugi::parse_eol | pugi::parse_wconv_attribute));

bool IsNameStart(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || u >= 0x80;
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

ConfigStatus At(ConfigError error, const std::string& text, size_t offset) {
  if (offset > text.size()) offset = text.size();
  ConfigStatus status{error, 1, 1};
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++status.line;
      status.column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++status.column;
    }
  }
  return status;
}

// How pugixml's parse statuses become the reader's error codes. pugixml reports one status per
// kind of construct; where the table tells finer cases apart, the bytes at the error decide:
//   unrecognized_tag     "<!" of no known kind -> InvalidTag; "<" without a name -> MissingStartTagName
//   bad_pi, bad_comment, bad_cdata, bad_doctype -> InvalidTag
//   bad_start_element    a "/" not followed by ">" -> UnmatchedClearTagEnd; else UnexpectedToken
//   bad_attribute        a quote that never closes -> UnmatchedQuote; else UnexpectedToken
//   end_element_mismatch "</" without a name -> MissingEndTagName; an end tag when no element is
//                        open -> UnmatchedEndTagWarning; a wrong or missing end tag -> UnmatchedEndTag
//   file_not_found, io_error -> FileNotFound; no_document_element -> NoElements
//   bad_pcdata, bad_end_element and anything else -> UnexpectedToken
// A file that is empty or blank is NoXmlData, undecodable bytes ConversionFailed, text before the
// first element FirstTokenNotStartTag, and a file without a plk element FirstTagNotFound.
ConfigError MapParseStatus(const std::string& text, const pugi::xml_parse_result& result) {
  const size_t at = static_cast<size_t>(result.offset) < text.size() ? result.offset : text.size();
  const auto charAt = [&](size_t k) { return k < text.size() ? text[k] : '\0'; };
  const char before = at > 0 ? text[at - 1] : '\0';
  switch (result.status) {
    case pugi::status_unrecognized_tag:
      return before == '!' ? ConfigError::InvalidTag : ConfigError::MissingStartTagName;
    case pugi::status_bad_pi:
    case pugi::status_bad_comment:
    case pugi::status_bad_cdata:
    case pugi::status_bad_doctype:
      return ConfigError::InvalidTag;
    case pugi::status_bad_start_element:
      if (before == '/' || (charAt(at) == '/' && before != '<' && charAt(at + 1) != '>'))
        return ConfigError::UnmatchedClearTagEnd;
      return ConfigError::UnexpectedToken;
    case pugi::status_bad_attribute:
      if ((before == '"' || before == '\'') && text.find(before, at) == std::string::npos)
        return ConfigError::UnmatchedQuote;
      return ConfigError::UnexpectedToken;
    case pugi::status_end_element_mismatch: {
      const size_t tag = text.rfind("</", at);
      if (tag == std::string::npos) return ConfigError::UnmatchedEndTag;
      if (!IsNameStart(charAt(tag + 2))) return ConfigError::MissingEndTagName;
      // Everything before the end tag parses on its own: no element was open for it to close.
      pugi::xml_document before_tag;
      const auto prefix = before_tag.load_buffer(text.data(), tag, kParseFlags, pugi::encoding_utf8);
      return prefix ? ConfigError::UnmatchedEndTagWarning : ConfigError::UnmatchedEndTag;
    }
    case pugi::status_file_not_found:
    case pugi::status_io_error:
      return ConfigError::FileNotFound;
    case pugi::status_no_document_element:
      return ConfigError::NoElements;
    default:
      return ConfigError::UnexpectedToken;
  }
}

// The first node that lies deeper than kMaxConfigNesting levels, or an empty node. Walks the tree
// without recursion.
pugi::xml_node TooDeep(const pugi::xml_document& document) {
  int depth = 1;
  pugi::xml_node node = document.first_child();
  while (node) {
    if (depth > kMaxConfigNesting) return node;
    if (pugi::xml_node child = node.first_child()) {
      node = child;
      ++depth;
      continue;
    }
    while (node && !node.next_sibling()) {
      node = node.parent();
      --depth;
      if (node == document) return pugi::xml_node();
    }
    if (node) node = node.next_sibling();
  }
  return pugi::xml_node();
}

}  // namespace

ConfigStatus ParseConfigTree(const std::string& fileBytes, ConfigTree& tree) {
  tree.Reset();

  size_t bomSize = 0;
  const FileEncoding encoding = DetectFileEncoding(fileBytes, bomSize);
  std::string text;
  if (encoding == FileEncoding::Utf8) {
    text = fileBytes.substr(bomSize);
    if (!IsValidUtf8(text)) return {ConfigError::ConversionFailed, 0, 0};
  } else if (!Utf16ToUtf8(fileBytes.data() + bomSize, fileBytes.size() - bomSize,
                          encoding == FileEncoding::Utf16Be, text)) {
    return {ConfigError::ConversionFailed, 0, 0};
  }
  if (IsBlank(text)) return {ConfigError::NoXmlData, 0, 0};

  const pugi::xml_parse_result result =
      tree.document_.load_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_utf8);
  if (!result) {
    const ConfigError error = MapParseStatus(text, result);
    tree.document_.reset();
    return At(error, text, result.offset);
  }

  // No real file comes near this; one that does would cost the writer a line of tabs per level.
  if (const pugi::xml_node deep = TooDeep(tree.document_)) {
    const ptrdiff_t offset = deep.offset_debug();
    tree.document_.reset();
    return At(ConfigError::InvalidTag, text, offset < 0 ? 0 : static_cast<size_t>(offset));
  }

  bool anyElement = false;
  for (pugi::xml_node node : tree.document_.children()) {
    if (node.type() == pugi::node_element) {
      anyElement = true;
      break;
    }
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      const std::string value = node.value();
      const ptrdiff_t offset = node.offset_debug();
      const size_t lead = node.type() == pugi::node_pcdata ? value.find_first_not_of(" \t\r\n") : 0;
      tree.document_.reset();
      return At(ConfigError::FirstTokenNotStartTag, text, offset < 0 ? 0 : offset + lead);
    }
  }
  if (!anyElement) {
    tree.document_.reset();
    return At(ConfigError::NoElements, text, text.size());
  }

  tree.root_ = FindChild(tree.document_, "plk");
  if (!tree.root_) {
    tree.document_.reset();
    return {ConfigError::FirstTagNotFound, 0, 0};
  }
  return {};
}

ConfigStatus OpenConfigTree(const std::wstring& path, ConfigTree& tree) {
  std::string bytes;
  bool busy = false;
  unsigned long long tooLarge = 0;
  if (!ReadFileBytesUpTo(path, kMaxConfigBytes, bytes, &busy, &tooLarge)) {
    tree.Reset();
    if (tooLarge) return {ConfigError::FileTooLarge, 0, 0, tooLarge};
    return {busy ? ConfigError::FileBusy : ConfigError::FileNotFound, 0, 0};
  }
  return ParseConfigTree(bytes, tree);
}

bool SameConfigName(const char* a, const char* b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (; *a && *b; ++a, ++b) {
    if (lower(*a) != lower(*b)) return false;
  }
  return *a == *b;
}

pugi::xml_node FindChild(pugi::xml_node parent, const char* name) {
  for (pugi::xml_node child : parent.children()) {
    if (child.type() == pugi::node_element && SameConfigName(child.name(), name)) return child;
  }
  return pugi::xml_node();
}

pugi::xml_attribute FindAttribute(pugi::xml_node element, const char* name) {
  for (pugi::xml_attribute attribute : element.attributes()) {
    if (SameConfigName(attribute.name(), name)) return attribute;
  }
  return pugi::xml_attribute();
}

pugi::xml_node FindOrAppendChild(pugi::xml_node parent, const char* name) {
  pugi::xml_node child = FindChild(parent, name);
  return child ? child : parent.append_child(name);
}

void SetAttribute(pugi::xml_node element, const char* name, const std::string& rawValue) {
  pugi::xml_attribute attribute = FindAttribute(element, name);
  if (!attribute) attribute = element.append_attribute(name);
  attribute.set_value(rawValue.c_str());
}

}  // namespace plk
