#include "common/ConfigWriter.h"

#include "common/FileBytes.h"
#include "common/TextEncoding.h"

namespace plk {

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n";

// Values are held as the file spells them, so they are written without escaping. One that holds
// a double quote came from a single-quoted attribute and keeps single quotes.
void WriteAttributes(std::string& out, pugi::xml_node element) {
  for (pugi::xml_attribute attribute : element.attributes()) {
    const std::string value = attribute.value();
    const char quote = value.find('"') == std::string::npos ? '"' : '\'';
    out += ' ';
    out += attribute.name();
    out += '=';
    out += quote;
    out += value;
    out += quote;
  }
}

bool HoldsText(pugi::xml_node element) {
  for (pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) return true;
  }
  return false;
}

void WriteNode(std::string& out, pugi::xml_node node, int depth, bool inLine);

void WriteElement(std::string& out, pugi::xml_node element, int depth, bool inLine) {
  out += '<';
  out += element.name();
  WriteAttributes(out, element);
  if (!element.first_child()) {
    out += "/>";
    return;
  }
  out += '>';
  // Text keeps its element's content on one line: added line breaks would change the text.
  const bool childrenInLine = inLine || HoldsText(element);
  for (pugi::xml_node child : element.children()) {
    if (!childrenInLine) {
      out += '\n';
      out.append(depth + 1, '\t');
    }
    WriteNode(out, child, depth + 1, childrenInLine);
  }
  if (!childrenInLine) {
    out += '\n';
    out.append(depth, '\t');
  }
  out += "</";
  out += element.name();
  out += '>';
}

void WriteNode(std::string& out, pugi::xml_node node, int depth, bool inLine) {
  switch (node.type()) {
    case pugi::node_element:
      WriteElement(out, node, depth, inLine);
      break;
    case pugi::node_pcdata:
      out += node.value();
      break;
    case pugi::node_cdata:
      out += "<![CDATA[";
      out += node.value();
      out += "]]>";
      break;
    case pugi::node_comment:
      out += "<!--";
      out += node.value();
      out += "-->";
      break;
    case pugi::node_pi:
      out += "<?";
      out += node.name();
      if (*node.value()) {
        out += ' ';
        out += node.value();
      }
      out += "?>";
      break;
    default:
      break;
  }
}

}  // namespace

std::string SerializeConfigTree(const ConfigTree& tree) {
  std::string text = kDeclaration;
  WriteNode(text, tree.root(), 0, false);
  text += '\n';
  return "\xFF\xFE" + Utf8ToUtf16Le(text);
}

bool WriteConfigTree(const std::wstring& path, const ConfigTree& tree, unsigned long* error) {
  return ReplaceFileBytes(path, SerializeConfigTree(tree), error);
}

}  // namespace plk
