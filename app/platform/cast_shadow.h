#pragma once

#include <QColor>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <functional>

class QPainter;

namespace talmora {

// How a drop shadow looks: its blur radius, its offset from the source and its colour.
struct ShadowLook {
  qreal blur = 0;
  QPointF offset;
  QColor color;
};

// A drop shadow effect of `look`.
QGraphicsDropShadowEffect* makeDropShadow(const ShadowLook& look, QObject* parent);

// The rect, around a source of `size` at the origin, that a drop shadow of `look` draws in.
QRect shadowBounds(QSize size, const ShadowLook& look);

// What a drop shadow effect of `look` draws for a source of `size` that `paint` draws:
// the source over its shadow, on transparency, covering shadowBounds(). Drawn once and
// kept, it spares a widget the effect, whose every drawing walks the whole window.
QImage castShadow(QSize size, qreal dpr, const ShadowLook& look, const std::function<void(QPainter&)>& paint);

}  // namespace talmora
