// exports_test.cpp - libzelkor.so exports ZELKORC alone, needs only the C/C++ run time, and its
// call works when bound by name.
#include "call_arguments.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace norvane {
namespace {

struct DynamicInfo {
    std::set<std::string> defined; // symbols the library defines in its dynamic table
    std::set<std::string> needed;  // libraries it names as needed
};

DynamicInfo ReadDynamicInfo(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> file((std::istreambuf_iterator<char>(in)), {});
    DynamicInfo info;
    if (file.size() < sizeof(Elf64_Ehdr))
        return info;
    Elf64_Ehdr eh;
    std::memcpy(&eh, file.data(), sizeof eh);
    const auto section = [&](std::size_t i) {
        Elf64_Shdr sh;
        std::memcpy(&sh, file.data() + eh.e_shoff + i * eh.e_shentsize, sizeof sh);
        return sh;
    };
    for (std::size_t i = 0; i < eh.e_shnum; ++i) {
        const Elf64_Shdr sh = section(i);
        const Elf64_Shdr strings = section(sh.sh_link);
        const char* names = file.data() + strings.sh_offset;
        if (sh.sh_type == SHT_DYNSYM) {
            for (std::size_t k = 1; k < sh.sh_size / sizeof(Elf64_Sym); ++k) {
                Elf64_Sym sym;
                std::memcpy(&sym, file.data() + sh.sh_offset + k * sizeof sym, sizeof sym);
                if (sym.st_shndx != SHN_UNDEF)
                    info.defined.insert(names + sym.st_name);
            }
        } else if (sh.sh_type == SHT_DYNAMIC) {
            for (std::size_t k = 0; k < sh.sh_size / sizeof(Elf64_Dyn); ++k) {
                Elf64_Dyn dyn;
                std::memcpy(&dyn, file.data() + sh.sh_offset + k * sizeof dyn, sizeof dyn);
                if (dyn.d_tag == DT_NEEDED)
                    info.needed.insert(names + dyn.d_un.d_val);
            }
        }
    }
    return info;
}

TEST(Exports, ZelkorcIsTheOnlySymbol) {
    const DynamicInfo info = ReadDynamicInfo(ZELKOR_LIBRARY);
    EXPECT_EQ(info.defined, std::set<std::string>{"ZELKORC"});
}

TEST(Exports, NeedsOnlyTheRunTime) {
    const std::set<std::string> runTime = {"libc.so.6", "libm.so.6", "libstdc++.so.6",
                                           "libgcc_s.so.1", "ld-linux-x86-64.so.2"};
    const DynamicInfo info = ReadDynamicInfo(ZELKOR_LIBRARY);
    EXPECT_FALSE(info.needed.empty());
    for (const std::string& lib : info.needed) {
        const bool sanitizer = lib.rfind("libasan", 0) == 0 || lib.rfind("libubsan", 0) == 0 ||
                               lib.rfind("libtsan", 0) == 0;
        EXPECT_TRUE(runTime.count(lib) || sanitizer) << lib;
    }
}

TEST(Exports, TheCallBoundByNameWorks) {
    void* library = dlopen(ZELKOR_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using Call = TFieldResult (*)(TDateArg, Real48, Real48, Real48, TModelArg);
    const auto zelkorc = reinterpret_cast<Call>(dlsym(library, "ZELKORC"));
    ASSERT_NE(zelkorc, nullptr);
    TDateArg date{};
    std::strcpy(date.Text, "01/01/2000");
    TModelArg model{};
    const std::string path = test::ModelFixture(test::ModelText({{test::Table::G, 1, 0, -30000}}));
    std::strcpy(model.Text, path.c_str());
    const TFieldResult r = zelkorc(date, test::R48(45), test::R48(0), test::R48(0), model);
    EXPECT_EQ(r.Status, '0');
    EXPECT_NEAR(test::Value(r.BR), -42357.187, 5e-4);
    EXPECT_NEAR(test::Value(r.BZ), 42285.341, 5e-4);
    dlclose(library);
}

} // namespace
} // namespace norvane
