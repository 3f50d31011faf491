// field_model_choice.h - the one model choice behind Field Details, the map's lines, its charts,
// the poles and the zones: the library's tables or one of the official files beside the program.
#pragma once

#include <QObject>

#include <string>
#include <vector>

namespace norvane {

// The main window, its records and the map's pointer readout stay the library's tables; what the
// choice names is what Field Details (from "Go!" and from a map click), the map's isogonic and
// annual change lines and the charts evaluate, each window's own control (Field Details' Model,
// the map's View, Lines Model) showing it and changing it for all of them.
class TFieldModelChoice : public QObject {
    Q_OBJECT
  public:
    explicit TFieldModelChoice(QObject* parent = nullptr);

    // The official files (.COF, .shc) beside the program, sorted by name.
    const std::vector<std::string>& Files() const { return Shipped; }
    // The file chosen; empty: the library's tables (the main window's model file).
    const std::string& File() const { return Chosen; }
    // Its full path beside the program; empty for the library's tables.
    std::string FullModelPath() const;
    // Chooses file (one of Files(), or empty for the tables); changed is emitted when the choice
    // is another than before.
    void Choose(const std::string& file);

  signals:
    void changed();

  private:
    std::vector<std::string> Shipped;
    std::string Chosen;
};

} // namespace norvane
