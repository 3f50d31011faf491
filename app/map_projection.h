// map_projection.h - where a longitude and latitude fall on the map's picture: the world from
// 180° W eastward and from 85° N to 85° S, stretched over the picture, as the pointer readout
// reads it back.
#pragma once

#include <QPointF>
#include <QSizeF>

namespace norvane {

inline QPointF MapPicturePoint(double longitude, double latitude, QSizeF picture) {
    constexpr double kLeftLongitude = -180;
    constexpr double kLongitudeSpan = 360;
    constexpr double kTopLatitude = 85;
    constexpr double kLatitudeSpan = 170;
    return {(longitude - kLeftLongitude) / kLongitudeSpan * picture.width(),
            (kTopLatitude - latitude) / kLatitudeSpan * picture.height()};
}

} // namespace norvane
