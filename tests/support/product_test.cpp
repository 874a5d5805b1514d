#include "tests/harness/gui_test.h"

#include "support/product.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string helpPage(const char* name)
{
    std::ifstream in(std::string(LUMORA_SOURCE_DIR) + "/Data/Help/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// The help pages carry the maker and version as text of their own: they
// must say what the program says.
TEST(ProductTexts, HelpPagesNameTheSameMakerAndVersion)
{
    const std::string flash = helpPage("VORK01_flash.htm");
    ASSERT_FALSE(flash.empty());
    EXPECT_NE(flash.find(std::string(kProductMaker) + " &middot; v" + kProductVersion + "<"),
              std::string::npos);
    EXPECT_NE(flash.find(std::string("<b>") + kProductName + "</b>"), std::string::npos);

    const std::string about = helpPage("VORK01_about.htm");
    ASSERT_FALSE(about.empty());
    EXPECT_NE(about.find(std::string("Made by ") + kProductMaker + "."), std::string::npos);
}
