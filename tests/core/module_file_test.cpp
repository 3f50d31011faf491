// module_file_test.cpp - a module's file that is cut short or no shared object of this system is
// refused before it is opened, with the reason; a whole one is not.
#include "module_file.h"
#include "program_module.h"
#include "program_path.h"

#include "scratch_disk.h"

#include <gtest/gtest.h>

#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

using norvane::ModuleFileProblem;
using norvane::test::Contents;

const std::string kProbe = "norvane-test-module.so";

// The probe module's bytes, changed by each case.
struct FileCase {
    const char* What;
    std::function<void(std::string&)> Change;
    const char* Says; // empty: no problem
};

std::size_t FirstSegmentMiddle(const std::string& bytes) {
    ElfW(Ehdr) header{};
    std::memcpy(&header, bytes.data(), sizeof header);
    for (int i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment{};
        std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof segment, sizeof segment);
        if (segment.p_type == PT_LOAD && segment.p_filesz > 0)
            return segment.p_offset + segment.p_filesz / 2;
    }
    return 0;
}

const FileCase kCases[] = {
    {"whole", [](std::string&) {}, ""},
    {"empty", [](std::string& b) { b.clear(); }, "no ELF header"},
    {"ten bytes", [](std::string& b) { b.resize(10); }, "no ELF header"},
    {"text", [](std::string& b) { b = std::string(4096, 'x'); }, "no ELF header"},
    {"its header alone", [](std::string& b) { b.resize(sizeof(ElfW(Ehdr))); }, "cut short"},
    {"cut in its first segment", [](std::string& b) { b.resize(FirstSegmentMiddle(b)); },
     "cut short"},
    {"its last byte missing", [](std::string& b) { b.pop_back(); }, "cut short"},
    {"another word size",
     [](std::string& b) { b[EI_CLASS] = sizeof(void*) == 8 ? ELFCLASS32 : ELFCLASS64; },
     "no shared object of this system"},
    {"an object file", [](std::string& b) { b[offsetof(ElfW(Ehdr), e_type)] = ET_REL; },
     "no shared object of this system"},
};

class ModuleFile : public testing::TestWithParam<FileCase> {};

TEST_P(ModuleFile, IsRefusedOnlyWhenNotWhole) {
    const norvane::test::ScratchDisk disk("norvane-module-file-");
    std::string bytes = Contents(norvane::ProgramDirectory() + kProbe);
    ASSERT_GT(bytes.size(), 1000u);
    GetParam().Change(bytes);
    const fs::path path = disk.Dir() / kProbe;
    std::ofstream(path, std::ios::binary) << bytes;
    const std::string problem = ModuleFileProblem(path.string());
    if (*GetParam().Says == '\0')
        EXPECT_EQ(problem, "");
    else
        EXPECT_NE(problem.find(GetParam().Says), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(Cases, ModuleFile, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.What; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST(ModuleFile, AMissingOrUnreadableFileIsLeftToTheOpeningToReport) {
    EXPECT_EQ(ModuleFileProblem("/nonexistent/module.so"), "");
    EXPECT_EQ(ModuleFileProblem("/"), "");
}

// Beside the program, a cut module is not opened, and says why.
TEST(ModuleFile, ACutModuleBesideTheProgramIsNotOpened) {
    const std::string name = "norvane-test-cut-" + std::to_string(::getpid()) + ".so";
    const std::string path = norvane::ProgramDirectory() + name;
    std::string bytes = Contents(norvane::ProgramDirectory() + kProbe);
    bytes.resize(FirstSegmentMiddle(bytes));
    std::ofstream(path, std::ios::binary) << bytes;
    norvane::ProgramModule module(name.c_str());
    fs::remove(path);
    EXPECT_FALSE(module.Opened());
    EXPECT_NE(module.Problem().find("cut short"), std::string::npos) << module.Problem();
}

} // namespace
