/*
 * Feeds whole files as byte strings to ParseConfigTree and checks the status with its position,
 * the element chosen as root, and the spelling of attribute values. Lines and columns count from 1
 * where a fault has a place in the text; they are 0, 0 where it concerns the whole file, such as
 * no data, no plk root or a failed conversion. The last tests cover opening a missing file and the
 * message built from a status.
 */
#include <gtest/gtest.h>

#include "common/ConfigTree.h"
#include "common/TextEncoding.h"
#include "tests/common/ConfigFixture.h"

namespace plk {
namespace {

using test::AsUtf16File;

struct ParseCase {
  const char* file;
  ConfigError error;
  int line, column;
};

// Parses bytes, not c.file, so that callers can pass encoded data and leave the name empty. A
// failed parse must also leave the tree without a root.
void ExpectStatus(const ParseCase& c, const std::string& bytes) {
  ConfigTree tree;
  const ConfigStatus status = ParseConfigTree(bytes, tree);
  EXPECT_EQ(c.error, status.error);
  EXPECT_EQ(c.line, status.line);
  EXPECT_EQ(c.column, status.column);
  EXPECT_FALSE(tree.root());
}

TEST(ConfigTree, FaultsMapOntoTheReadersCodes) {
  // A tab is one column, and a position is where the reader stopped. In "<plk a=x/>" the unquoted
  // x is the 8th character, hence 1, 8. "<plk><a/" ends inside a tag and is reported at its last
  // character, also the 8th.
  const ParseCase cases[] = {
      {"", ConfigError::NoXmlData, 0, 0},
      {" \r\n\t", ConfigError::NoXmlData, 0, 0},
      {"<other/>", ConfigError::FirstTagNotFound, 0, 0},
      {"<?xml version=\"1.0\"?>\n<!-- only -->\n", ConfigError::NoElements, 3, 1},
      {"<?xml version=\"1.0\"?>\nstray text <plk/>", ConfigError::FirstTokenNotStartTag, 2, 1},
      {"<plk>\n\t<a>\n</plk>", ConfigError::UnmatchedEndTag, 3, 3},
      {"<plk>\n\t<a>", ConfigError::UnmatchedEndTag, 2, 4},
      {"<plk></plk>\n</extra>", ConfigError::UnmatchedEndTagWarning, 2, 3},
      {"<plk></></plk>", ConfigError::MissingEndTagName, 1, 8},
      {"<plk>< a/></plk>", ConfigError::MissingStartTagName, 1, 7},
      {"<plk a='x/>", ConfigError::UnmatchedQuote, 1, 9},
      {"<plk a=x/>", ConfigError::UnexpectedToken, 1, 8},
      {"<plk/ >", ConfigError::UnmatchedClearTagEnd, 1, 6},
      {"<plk><a/", ConfigError::UnmatchedClearTagEnd, 1, 8},
      {"<plk><!x></plk>", ConfigError::InvalidTag, 1, 8},
      {"<plk><!-- open </plk>", ConfigError::InvalidTag, 1, 21},
      {"<plk></plk x>", ConfigError::UnexpectedToken, 1, 12},
      {"<plk>\xC3</plk>", ConfigError::ConversionFailed, 0, 0},  // not UTF-8
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.file);
    ExpectStatus(c, c.file);
  }
}

TEST(ConfigTree, LinesAndColumnsCountCharactersOfAUtf16File) {
  // Each "é" is two bytes of UTF-8 and one character; the reader stops at the "p".
  ExpectStatus({"", ConfigError::UnmatchedEndTag, 2, 7}, AsUtf16File("<plk>\n<\xC3\xA9\xC3\xA9></plk>"));
}

TEST(ConfigTree, UndecodableUtf16IsAConversionFailure) {
  const std::string lone("\xFF\xFE<\0p\0\x00\xD8l\0k\0/\0>\0", 16);  // a high surrogate alone
  ExpectStatus({"", ConfigError::ConversionFailed, 0, 0}, lone);
  // The extra byte makes the length odd, leaving half a UTF-16 unit at the end.
  ExpectStatus({"", ConfigError::ConversionFailed, 0, 0}, AsUtf16File("<plk/>") + "x");
  ExpectStatus({"", ConfigError::NoXmlData, 0, 0}, "\xFF\xFE");
}

TEST(ConfigTree, RootIsTheFirstTopLevelPlkInAnyCase) {
  struct Case {
    std::string bytes;
    const char* rootAttribute;
  };
  // Lengths are given because the strings contain zero bytes. The zero before a digit is spelled
  // \000, since an octal escape takes up to three digits and would otherwise swallow the digit.
  const Case cases[] = {
      {AsUtf16File("<PLK n=\"1\"/>"), "1"},
      {AsUtf16File("<!-- c --><other/><Plk n=\"2\"/><plk n=\"3\"/>"), "2"},
      {"\xEF\xBB\xBF<plk n=\"4\"/>", "4"},                                      // UTF-8 with its mark
      {std::string("\xFE\xFF\0<\0p\0l\0k\0 \0n\0=\0'\0005\0'\0/\0>", 26), "5"},  // UTF-16BE
      {std::string("<\0p\0l\0k\0 \0n\0=\0'\0006\0'\0/\0>\0", 24), "6"},          // UTF-16LE, no mark
  };
  for (const Case& c : cases) {
    ConfigTree tree;
    ASSERT_TRUE(ParseConfigTree(c.bytes, tree).ok()) << c.rootAttribute;
    EXPECT_STREQ(c.rootAttribute, tree.root().attribute("n").value());
  }
}

TEST(ConfigTree, ValuesStayAsTheFileSpellsThem) {
  ConfigTree tree;
  ASSERT_TRUE(ParseConfigTree("<plk v=\"a&amp;b\r\n\tc &#38; &unknown;\"/>", tree).ok());
  // The parser leaves references and line breaks as they are; decoding is a separate step. The
  // lookup with "V" finds "v", so attribute names match in any case.
  EXPECT_STREQ("a&amp;b\r\n\tc &#38; &unknown;", FindAttribute(tree.root(), "V").value());
}

TEST(ConfigTree, MissingFileIsFileNotFound) {
  test::ScratchFolder folder;
  ConfigTree tree;
  const ConfigStatus status = OpenConfigTree(folder.File(L"config.xml"), tree);
  EXPECT_EQ(ConfigError::FileNotFound, status.error);
  EXPECT_EQ(0, status.line);
  EXPECT_EQ(0, status.column);
  EXPECT_EQ(ConfigError::FileNotFound, OpenConfigTree(L"", tree).error);  // no folder to look in
}

TEST(ConfigTree, ErrorMessage) {
  // Only this error gets the extra last line naming the expected tag; the unmatched quote below
  // ends after its position.
  EXPECT_EQ(L"XML Parsing error inside file 'C:\\x\\config.xml'.\nError: First Tag not found\n"
            L"At line 0, column 0.\nFirst Tag should be 'plk'.\n",
            ConfigErrorMessage(L"C:\\x\\config.xml", {ConfigError::FirstTagNotFound, 0, 0}));
  EXPECT_EQ(L"XML Parsing error inside file 'c.xml'.\nError: Unmatched quote\nAt line 3, column 14.\n",
            ConfigErrorMessage(L"c.xml", {ConfigError::UnmatchedQuote, 3, 14}));
  EXPECT_STREQ(L"Error: unable to convert between UNICODE and MultiByte chars",
               ConfigErrorDescription(ConfigError::ConversionFailed));
}

}  // namespace
}  // namespace plk
