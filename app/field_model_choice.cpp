// field_model_choice.cpp - the one model choice behind Field Details, the map's lines and its
// charts.
#include "field_model_choice.h"

#include "full_model_choice.h"
#include "program_path.h"

namespace norvane {

TFieldModelChoice::TFieldModelChoice(QObject* parent)
    : QObject(parent), Shipped(ShippedFullModels(ProgramDirectory())) {
    setObjectName(QStringLiteral("FieldModelChoice"));
}

std::string TFieldModelChoice::FullModelPath() const {
    return Chosen.empty() ? std::string() : ProgramDirectory() + Chosen;
}

void TFieldModelChoice::Choose(const std::string& file) {
    if (file == Chosen)
        return;
    Chosen = file;
    emit changed();
}

} // namespace norvane
