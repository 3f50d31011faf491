// program_module.h - one of the program's own modules, opened from the program's directory only.
#pragma once

#include <string>

namespace norvane {

// Opens file (a name without a directory) from the running program's directory, never from
// anywhere else (not the library path, not the current directory), at once and with RTLD_LOCAL, so
// that the module's own copies of the shared rules stay its own. The module stays loaded for the
// life of the process: its threads and handlers may outlive whoever opened it. A file that is no
// shared object of this system, or is cut short, is not opened (ModuleFileProblem).
class ProgramModule {
  public:
    explicit ProgramModule(const char* file);

    // Where the module was looked for.
    const std::string& Path() const noexcept { return Where; }
    bool Opened() const noexcept { return Handle != nullptr; }
    // Why the module, or the last entry asked for, could not be had: ModuleFileProblem's, the
    // system's reason, or "it does not load" when it gives none.
    const std::string& Problem() const noexcept { return Reason; }

    // The module's entry of that name, or null (Problem says why).
    template <class Entry> Entry Find(const char* name) {
        return reinterpret_cast<Entry>(Symbol(name));
    }

  private:
    void* Symbol(const char* name);

    std::string Where;
    void* Handle = nullptr;
    std::string Reason;
};

} // namespace norvane
