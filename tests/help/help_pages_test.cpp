// The manual's pages in help/: every link and picture resolves to a file of the help folder,
// every #anchor exists in its page, every topic the program asks for has its anchor, and the
// pages load nothing from elsewhere (they are read offline from the file system).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kHelpDir = ZAVODO_HELP_SOURCE_DIR;

// The topic numbers that the dialogs' Help buttons pass, and the anchors the help commands ask
// for (HELP_INDEX and F1 open "contents").
const int kTopics[] = {22, 23, 24, 25, 26, 27, 28, 29, 33, 36, 37, 39};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Page {
  std::string text;
  std::set<std::string> ids;
  std::vector<std::string> duplicateIds;
};

std::vector<std::string> attributeValues(const std::string& text, const char* names) {
  std::vector<std::string> values;
  const std::regex attribute(std::string("\\s(?:") + names + ")\\s*=\\s*\"([^\"]*)\"", std::regex::icase);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), attribute); it != std::sregex_iterator(); ++it)
    values.push_back((*it)[1]);
  return values;
}

Page readPage(const fs::path& path) {
  Page page;
  page.text = readFile(path);
  for (const std::string& id : attributeValues(page.text, "id"))
    if (!page.ids.insert(id).second) page.duplicateIds.push_back(id);
  return page;
}

// Every page of the help folder, by file name.
std::map<std::string, Page> readPages() {
  std::map<std::string, Page> pages;
  for (const fs::directory_entry& entry : fs::directory_iterator(kHelpDir))
    if (entry.is_regular_file() && entry.path().extension() == ".html")
      pages[entry.path().filename().string()] = readPage(entry.path());
  return pages;
}

// Whether path, taken relative to the help folder, stays inside it.
bool insideHelpFolder(const fs::path& relative) {
  fs::path normal = relative.lexically_normal();
  return !normal.empty() && !normal.is_absolute() && *normal.begin() != "..";
}

TEST(HelpPages, TheManualAndTheSearchPageExist) {
  std::map<std::string, Page> pages = readPages();
  EXPECT_EQ(pages.count("kdt_eng.html"), 1u) << "the help file kdt_eng.hlp is shown as kdt_eng.html";
  EXPECT_EQ(pages.count("search.html"), 1u) << "HELP_PARTIALKEY opens search.html";
}

TEST(HelpPages, EveryTopicTheProgramAsksForHasItsAnchor) {
  Page manual = readPage(kHelpDir / "kdt_eng.html");
  EXPECT_TRUE(manual.ids.count("contents")) << "HELP_INDEX and F1 open #contents";
  for (int topic : kTopics)
    EXPECT_TRUE(manual.ids.count("topic-" + std::to_string(topic))) << "no anchor for topic " << topic;
}

TEST(HelpPages, EveryLinkAndPictureResolvesInsideTheHelpFolder) {
  std::map<std::string, Page> pages = readPages();
  ASSERT_FALSE(pages.empty());
  int links = 0;
  for (const auto& [name, page] : pages) {
    EXPECT_TRUE(page.duplicateIds.empty()) << name << ": anchor used twice: " << page.duplicateIds.front();
    for (const std::string& link : attributeValues(page.text, "href|src")) {
      ++links;
      SCOPED_TRACE(name + ": " + link);
      ASSERT_FALSE(link.empty());
      // Nothing is fetched from elsewhere: no scheme, no host, no absolute path.
      ASSERT_EQ(link.find(':'), std::string::npos) << "the pages work offline";
      ASSERT_NE(link.front(), '/');
      const std::size_t hash = link.find('#');
      const std::string file = link.substr(0, hash);
      const std::string anchor = hash == std::string::npos ? "" : link.substr(hash + 1);
      const std::string target = file.empty() ? name : fs::path(file).lexically_normal().string();
      ASSERT_TRUE(insideHelpFolder(target));
      EXPECT_TRUE(fs::is_regular_file(kHelpDir / target)) << "missing file " << target;
      if (anchor.empty()) continue;
      auto targetPage = pages.find(target);
      ASSERT_NE(targetPage, pages.end()) << "an anchor into a file that is no page";
      EXPECT_TRUE(targetPage->second.ids.count(anchor)) << "no anchor #" << anchor << " in " << target;
    }
  }
  EXPECT_GT(links, 0);
}

TEST(HelpPages, PicturesAreNamedAndScriptsAreInline) {
  for (const auto& [name, page] : readPages()) {
    SCOPED_TRACE(name);
    const std::regex image("<img\\b[^>]*>", std::regex::icase);
    for (auto it = std::sregex_iterator(page.text.begin(), page.text.end(), image); it != std::sregex_iterator(); ++it) {
      const std::string tag = it->str();
      const std::vector<std::string> alt = attributeValues(tag, "alt");
      EXPECT_TRUE(!alt.empty() && !alt.front().empty()) << "a picture without alt text: " << tag;
    }
    EXPECT_FALSE(std::regex_search(page.text, std::regex("<script\\b[^>]*\\ssrc\\s*=", std::regex::icase)))
        << "scripts are written into the page";
    EXPECT_FALSE(std::regex_search(page.text, std::regex("<link\\b", std::regex::icase)))
        << "styles are written into the page";
  }
}

}  // namespace
