// map_click.cpp - a click on the map opens Field Details for the point under the pointer.
#include "map_click.h"

#include "field_details.h"
#include "number_text.h"
#include "platform/image_control.h"
#include "platform/mask_edit.h"
#include "platform/program_settings.h"
#include "platform/window_placement.h"
#include "real48.h"
#include "zelkor_status.h"
#include "zelkori1.h"
#include "zelkori3.h"

#include <QEvent>
#include <QMouseEvent>

namespace norvane {

TMapClick::TMapClick(TForm3* map) : QObject(map), Map(map), Picture(map->Image1) {
    setObjectName(QStringLiteral("MapClick"));
    Picture->installEventFilter(this);
}

bool TMapClick::eventFilter(QObject* watched, QEvent* event) {
    if (Picture.isNull() || watched != Picture.data())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        Down = mouse->button() == Qt::LeftButton;
        Pressed = mouse->position().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease && Down) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        Down = false;
        const QPoint at = mouse->position().toPoint();
        if (mouse->button() == Qt::LeftButton && (at - Pressed).manhattanLength() <= 4)
            OpenAt(at.x(), at.y());
    }
    return QObject::eventFilter(watched, event);
}

void TMapClick::OpenAt(int x, int y) {
    const TMapPosition at = PointerPosition(x, y, Map->Image1->width(), Map->Image1->height());
    Real48 elevation{};
    try {
        elevation = Store(ReadFieldDecimal(Form1->MaskEdit7->Text().toStdString(),
                                           ProgramSettings().DecimalSeparator));
    } catch (const std::exception&) {
        return; // the readout reports an elevation that does not read
    }
    TCalculation calculation;
    calculation.Args = {DateArg, at.Latitude, at.Longitude, elevation, ModelArg};
    calculation.Record = ZELKORC(DateArg, at.Latitude, at.Longitude, elevation, ModelArg);
    if (calculation.Record.Status != kStatusOk)
        return;
    if (Window == nullptr) {
        Window = new TFieldDetails(Map);
        Window->setObjectName(QStringLiteral("MapFieldDetails"));
        Window->setModal(false);
        Window->UseModelChoice(Form1->FieldModel);
    }
    if (Window->Prepare(calculation)) {
        // Beside the map, never over the point clicked (it stays a window of the map's, which
        // the map's modal showing lets through).
        if (!Window->isVisible())
            PlaceBeside(Window, Map, Map->Image1->mapToGlobal(QPoint(x, y)));
        Window->show();
        Window->raise();
    }
}

} // namespace norvane
