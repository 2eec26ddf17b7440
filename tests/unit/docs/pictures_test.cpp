// The pictures in README.md and docs/toolkit.md are screens of the memory
// machine: each block after a line <!-- picture: NAME --> must be what the
// scene NAME shows now; and each block after <!-- file: PATH --> must be that
// file of the project as it stands. With KOMBI_WRITE_PICTURES=1 (make
// pictures) the test writes the blocks anew instead.
#include "tests/unit/docs/pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "kombi/base/the_machine.h"
#include "kombi/services/program_state.h"

namespace {

using kombi::docs::Picture;

const char* const documents[] = {"README.md", "docs/toolkit.md"};
const std::string block_end = "```\n";

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const Picture* picture_named(const std::string& name) {
    for (const Picture& p : kombi::docs::pictures())
        if (name == p.name) return &p;
    return nullptr;
}

std::string drawn(const Picture& picture) {
    kombi::reset_program_state();
    kombi::memory::MemoryMachine machine;
    kombi::install_machine(machine);
    picture.scene(machine);
    return kombi::docs::rendering(machine, picture);
}

// Each block after a marker "<!-- KIND: NAME -->" in each document, given to
// check with the name and the block's text; with write, replaced by what
// expected gives for the name.
void for_each_block(const std::string& kind, const std::function<std::string(const std::string&)>& expected) {
    const bool write = std::getenv("KOMBI_WRITE_PICTURES") != nullptr;
    const std::string marker = "<!-- " + kind + ": ";
    for (const char* document : documents) {
        const std::string path = std::string(KOMBI_SOURCE_DIR) + "/" + document;
        std::string text = read(path);
        ASSERT_FALSE(text.empty()) << path;
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
            const std::size_t name_end = text.find(" -->\n", at);
            ASSERT_NE(name_end, std::string::npos) << document << ": an unclosed " << kind << " marker";
            const std::string name = text.substr(at + marker.size(), name_end - at - marker.size());
            const std::size_t start = name_end + 5;
            const std::size_t body = text.find('\n', start) + 1;
            ASSERT_EQ(text.compare(start, 3, "```"), 0)
                << document << ": no ``` block after the marker of " << name;
            const std::size_t end = text.find(block_end, body);
            ASSERT_NE(end, std::string::npos) << document << ": the block of " << name << " is not closed";
            const std::string wanted = expected(name);
            if (write) {
                text.replace(body, end - body, wanted);
            } else {
                EXPECT_EQ(text.substr(body, end - body), wanted)
                    << document << ", " << kind << " " << name << ": run `make pictures` to write it anew";
            }
        }
        if (write) std::ofstream(path, std::ios::binary) << text;
    }
}

TEST(Pictures, EveryPictureInTheDocumentsIsTheScreenItsSceneShows) {
    std::set<std::string> shown;
    for_each_block("picture", [&](const std::string& name) {
        const Picture* picture = picture_named(name);
        EXPECT_NE(picture, nullptr) << "a document shows a picture no scene draws: " << name;
        shown.insert(name);
        return picture ? drawn(*picture) : std::string();
    });
    for (const Picture& p : kombi::docs::pictures())
        EXPECT_TRUE(shown.count(p.name)) << "no document shows the picture " << p.name;
}

TEST(Pictures, EveryFileQuotedInTheDocumentsIsTheFileAsItStands) {
    for_each_block("file", [](const std::string& path) {
        const std::string text = read(std::string(KOMBI_SOURCE_DIR) + "/" + path);
        EXPECT_FALSE(text.empty()) << "a document quotes a file that is not there: " << path;
        return text;
    });
}

}  // namespace
