// program_module.cpp - one of the program's own modules, opened from the program's directory only.
#include "program_module.h"

#include "module_file.h"
#include "program_path.h"

#include <dlfcn.h>

namespace norvane {
namespace {

std::string SystemReason() {
    const char* reason = ::dlerror();
    return reason != nullptr ? reason : "it does not load";
}

} // namespace

ProgramModule::ProgramModule(const char* file) {
    const std::string& directory = ProgramDirectory();
    // Without a directory of its own, a name that opens nothing rather than a search.
    Where = (directory.empty() ? std::string("/nonexistent/") : directory) + file;
    Reason = ModuleFileProblem(Where);
    if (!Reason.empty())
        return;
    Handle = ::dlopen(Where.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (Handle == nullptr)
        Reason = SystemReason();
}

void* ProgramModule::Symbol(const char* name) {
    if (Handle == nullptr)
        return nullptr;
    ::dlerror();
    void* entry = ::dlsym(Handle, name);
    if (entry == nullptr)
        Reason = SystemReason();
    return entry;
}

} // namespace norvane
