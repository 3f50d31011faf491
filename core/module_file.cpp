// module_file.cpp - whether a module's file is whole enough to be opened.
#include "module_file.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace norvane {
namespace {

constexpr unsigned char kOwnClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

bool ReadAt(int fd, void* out, std::size_t size, unsigned long long offset) {
    return ::pread(fd, out, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

std::string CutShort(unsigned long long size, unsigned long long described) {
    return "it is cut short: " + std::to_string(size) + " bytes of the " +
           std::to_string(described) + " its header describes";
}

std::string Problem(int fd) {
    struct stat s {};
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode))
        return {};
    const auto size = static_cast<unsigned long long>(s.st_size);
    ElfW(Ehdr) header{};
    if (size < sizeof header || !ReadAt(fd, &header, sizeof header, 0) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return "it is no shared object (no ELF header)";
    if (header.e_ident[EI_CLASS] != kOwnClass || header.e_type != ET_DYN ||
        header.e_phentsize != sizeof(ElfW(Phdr)))
        return "it is no shared object of this system";
    const unsigned long long programEnd =
        header.e_phoff + static_cast<unsigned long long>(header.e_phnum) * header.e_phentsize;
    if (programEnd > size)
        return CutShort(size, programEnd);
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!ReadAt(fd, segments.data(), segments.size() * sizeof(ElfW(Phdr)), header.e_phoff))
        return CutShort(size, programEnd);
    unsigned long long described = programEnd;
    for (const ElfW(Phdr) & segment : segments)
        if (segment.p_type == PT_LOAD && segment.p_offset + segment.p_filesz > described)
            described = segment.p_offset + segment.p_filesz;
    if (header.e_shoff != 0) {
        const unsigned long long sectionEnd =
            header.e_shoff + static_cast<unsigned long long>(header.e_shnum) * header.e_shentsize;
        if (sectionEnd > described)
            described = sectionEnd;
    }
    return described > size ? CutShort(size, described) : std::string();
}

} // namespace

std::string ModuleFileProblem(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    std::string problem = Problem(fd);
    ::close(fd);
    return problem;
}

} // namespace norvane
