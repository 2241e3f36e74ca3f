// The update host and website: built in, overridden by config.xml, never written by a save.
#include "common/ProductAddresses.h"

#include <gtest/gtest.h>

#include "common/ConfigFile.h"
#include "common/HotkeyTable.h"
#include "tests/common/ConfigFixture.h"

namespace plk {
namespace {

const char kHead[] = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<plk rawversion=\"39\" prettyversion=\"0.39\">\n";

class ProductAddressesTest : public testing::Test {
 protected:
  void PlaceSettings(const std::string& settings) {
    test::WriteBytes(path_, test::AsUtf16File(std::string(kHead) + "\t<hotkeys/>\n\t<settings>\n" + settings +
                                              "\t</settings>\n</plk>\n"));
  }
  test::ScratchFolder folder_;
  std::wstring path_ = folder_.File(L"config.xml");
};

TEST_F(ProductAddressesTest, BuiltInWithoutTheFileOrTheValues) {
  ProductAddresses addresses = ReadProductAddresses(path_);  // no file at all
  EXPECT_EQ(kDefaultUpdateHost, addresses.updateHost);
  EXPECT_EQ(kDefaultWebsite, addresses.website);
  PlaceSettings("\t\t<AULevel value=\"1\"/>\n");
  addresses = ReadProductAddresses(path_);
  EXPECT_EQ(kDefaultUpdateHost, addresses.updateHost);
  EXPECT_EQ(kDefaultWebsite, addresses.website);
  EXPECT_EQ(L"http://www.plektra.org/_update.php?v=2", UpdateUrl(addresses.updateHost));
}

TEST_F(ProductAddressesTest, FileNamesOtherAddresses) {
  PlaceSettings("\t\t<updatehost value=\"127.0.0.1:8123\"/>\n\t\t<Website value=\"https://example.test/a?b=1&amp;c=2\"/>\n");
  const ProductAddresses addresses = ReadProductAddresses(path_);
  EXPECT_EQ(L"127.0.0.1:8123", addresses.updateHost);
  EXPECT_EQ(L"https://example.test/a?b=1&c=2", addresses.website);
  EXPECT_EQ(L"http://127.0.0.1:8123/_update.php?v=2", UpdateUrl(addresses.updateHost));
}

TEST_F(ProductAddressesTest, UnusableValuesGiveTheBuiltInOnes) {
  const char* hosts[] = {"", "evil.test/x?", "user@host", "host name", "host#frag"};
  const char* websites[] = {"", "C:\\Windows\\notepad.exe", "file:///C:/x.exe", "javascript:alert(1)",
                            "http://", "http://a b", "calc"};
  for (const char* host : hosts) {
    PlaceSettings(std::string("\t\t<UpdateHost value=\"") + host + "\"/>\n");
    EXPECT_EQ(kDefaultUpdateHost, ReadProductAddresses(path_).updateHost) << host;
  }
  for (const char* website : websites) {
    PlaceSettings(std::string("\t\t<Website value=\"") + website + "\"/>\n");
    EXPECT_EQ(kDefaultWebsite, ReadProductAddresses(path_).website) << website;
  }
}

TEST_F(ProductAddressesTest, SaveNeitherAddsNorDropsThem) {
  HotkeyTable hotkeys;
  SetDefaultHotkeys(hotkeys);
  Settings settings;
  SetDefaultSettings(settings);
  PlaceSettings("");
  ASSERT_TRUE(SaveConfig(path_, hotkeys, settings).ok());
  const std::string plain = test::ReadBytes(path_);
  EXPECT_EQ(std::string::npos, plain.find(test::AsUtf16File("UpdateHost").substr(2)));
  EXPECT_EQ(std::string::npos, plain.find(test::AsUtf16File("Website").substr(2)));

  PlaceSettings("\t\t<UpdateHost value=\"127.0.0.1:9\"/>\n");
  ASSERT_TRUE(SaveConfig(path_, hotkeys, settings).ok());
  EXPECT_EQ(L"127.0.0.1:9", ReadProductAddresses(path_).updateHost);
}

}  // namespace
}  // namespace plk
