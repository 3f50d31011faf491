// gis_modes.cpp - opening norvane-calc-gis.so from the program's directory and running a mode in
// it.
#include "gis_modes.h"

#include "exit_status.h"
#include "program_path.h"

#include <dlfcn.h>

#include <string>

namespace norvane::calc {

int RunGisMode(const Request& request) {
    const std::string directory = ProgramDirectory();
    const std::string path =
        (directory.empty() ? std::string("/nonexistent/") : directory) + kGisModesFile;
    // RTLD_LOCAL: the module's own copies of the shared rules stay its own.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* reason = ::dlerror();
        return Failed("this mode needs " + path + ": " + (reason ? reason : "it does not load"));
    }
    const auto entry = reinterpret_cast<GisModesEntry>(::dlsym(module, kGisModesEntry));
    if (entry == nullptr)
        return Failed("this mode needs " + path + ", which holds no " + kGisModesEntry);
    return entry(request); // the module stays loaded: its threads and handlers may outlive this
}

} // namespace norvane::calc
