#include "common/ConfigWriter.h"

#include <vector>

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

// Everything but an element: text, CDATA, comments and processing instructions.
void WriteLeaf(std::string& out, pugi::xml_node node) {
  switch (node.type()) {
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

// An element whose start tag is written and whose children are not all written yet.
struct OpenElement {
  pugi::xml_node element;
  int depth;
  bool childrenInLine;  // text keeps its element's content on one line: added breaks would change it
  pugi::xml_node next;  // the next child to write
};

// Writes a node, and for an element with children its start tag only, leaving it open.
void StartNode(std::string& out, pugi::xml_node node, int depth, bool inLine, std::vector<OpenElement>& open) {
  if (node.type() != pugi::node_element) {
    WriteLeaf(out, node);
    return;
  }
  out += '<';
  out += node.name();
  WriteAttributes(out, node);
  if (!node.first_child()) {
    out += "/>";
    return;
  }
  out += '>';
  open.push_back({node, depth, inLine || HoldsText(node), node.first_child()});
}

// The subtree of `top`, one element a line, each level one more tab in. Iterative, so that a
// deeply nested file costs heap, not stack.
void WriteTree(std::string& out, pugi::xml_node top) {
  std::vector<OpenElement> open;
  StartNode(out, top, 0, false, open);
  while (!open.empty()) {
    OpenElement& current = open.back();
    const int depth = current.depth;
    const bool inLine = current.childrenInLine;
    if (const pugi::xml_node child = current.next) {
      current.next = child.next_sibling();
      if (!inLine) {
        out += '\n';
        out.append(depth + 1, '\t');
      }
      StartNode(out, child, depth + 1, inLine, open);  // may add to `open`
      continue;
    }
    if (!inLine) {
      out += '\n';
      out.append(depth, '\t');
    }
    out += "</";
    out += current.element.name();
    out += '>';
    open.pop_back();
  }
}

}  // namespace

std::string SerializeConfigTree(const ConfigTree& tree) {
  std::string text = kDeclaration;
  WriteTree(text, tree.root());
  text += '\n';
  return "\xFF\xFE" + Utf8ToUtf16Le(text);
}

bool WriteConfigTree(const std::wstring& path, const ConfigTree& tree, unsigned long* error) {
  return ReplaceFileBytes(path, SerializeConfigTree(tree), error);
}

}  // namespace plk
