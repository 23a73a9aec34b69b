// Every link of the project's documents leads somewhere: a relative link names a file of the
// repository, and a link with a '#' names a heading of that document (as GitHub makes anchors
// of headings). Links to the web are not followed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const fs::path Root = SYZYGY_SOURCE_DIR;

std::vector<fs::path> Documents() {
  std::vector<fs::path> documents = {Root / "README.md", Root / "tests/accuracy/REFERENCES.md"};
  for (const fs::directory_entry& e : fs::directory_iterator(Root / "docs"))
    if (e.path().extension() == ".md") documents.push_back(e.path());
  return documents;
}

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// GitHub's anchor of a heading: lower case, blanks become '-', other ASCII punctuation but
// '-' and '_' is dropped. Letters beyond ASCII stay as they are, so a link to a heading with
// such a letter or sign fails here: link to the document instead.
std::string Anchor(const std::string& heading) {
  std::string anchor;
  for (const char c : heading) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x80 || std::isalnum(u) || c == '-' || c == '_')
      anchor += static_cast<char>(std::tolower(u));
    else if (c == ' ')
      anchor += '-';
  }
  return anchor;
}

std::set<std::string> Anchors(const fs::path& file) {
  std::set<std::string> anchors;
  bool code = false;
  for (const std::string& line : Lines(file)) {
    if (line.rfind("```", 0) == 0) code = !code;
    if (code || line.empty() || line[0] != '#') continue;
    const std::size_t text = line.find_first_not_of('#');
    if (text != std::string::npos && line[text] == ' ')
      anchors.insert(Anchor(line.substr(text + 1)));
  }
  return anchors;
}

struct Link {
  fs::path From;
  std::size_t Line;
  std::string Target;
};

// The targets of [text](target) and ![text](target) outside code blocks and code spans.
std::vector<Link> LinksOf(const fs::path& file) {
  std::vector<Link> links;
  bool code = false;
  std::size_t number = 0;
  for (const std::string& line : Lines(file)) {
    ++number;
    if (line.rfind("```", 0) == 0) code = !code;
    if (code || line.rfind("    ", 0) == 0) continue;
    bool span = false;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      if (line[i] == '`') span = !span;
      if (span || line[i] != ']' || line[i + 1] != '(') continue;
      const std::size_t end = line.find(')', i + 2);
      if (end != std::string::npos)
        links.push_back({file, number, line.substr(i + 2, end - i - 2)});
    }
  }
  return links;
}

TEST(Documents, EveryLinkResolves) {
  std::size_t checked = 0;
  for (const fs::path& document : Documents()) {
    for (const Link& link : LinksOf(document)) {
      if (link.Target.rfind("http://", 0) == 0 || link.Target.rfind("https://", 0) == 0 ||
          link.Target.rfind("mailto:", 0) == 0)
        continue;
      const std::string where = link.From.lexically_relative(Root).string() + ":" +
                                std::to_string(link.Line) + ": " + link.Target;
      const std::size_t hash = link.Target.find('#');
      const std::string file = link.Target.substr(0, hash);
      const fs::path target = file.empty() ? link.From : link.From.parent_path() / file;
      ++checked;
      ASSERT_TRUE(fs::exists(target)) << where;
      const std::string inside = fs::weakly_canonical(Root).string();
      EXPECT_EQ(fs::weakly_canonical(target).string().rfind(inside, 0), 0u)
          << where << " leaves the repository";
      if (hash != std::string::npos) {
        EXPECT_EQ(Anchors(target).count(link.Target.substr(hash + 1)), 1u) << where;
      }
    }
  }
  EXPECT_GT(checked, 20u);  // the documents link to each other
}

// The anchors as GitHub makes them, on headings of these documents.
TEST(Documents, AnchorsOfHeadings) {
  const std::pair<const char*, const char*> cases[] = {
      {"Times as they happen (key `t`)", "times-as-they-happen-key-t"},
      {"How to add a key, an option or a reference test",
       "how-to-add-a-key-an-option-or-a-reference-test"},
      {"Files and folders", "files-and-folders"},
      {"Developers' page", "developers-page"},
  };
  for (const auto& [heading, anchor] : cases) EXPECT_EQ(Anchor(heading), anchor) << heading;
}
}  // namespace
