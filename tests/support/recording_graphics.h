#pragma once
// A drawing surface that records every call, so a test can check what a layout draws where.
#include "platform/graphics.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace qortest {

class RecordingGraphics : public platform::Graphics {
public:
    enum class Kind { String, Line, Rect, FillRect, Oval, Picture, NextPage };

    // One drawing call with the text state in force when it was made.
    struct Call {
        Kind kind;
        QString text;    // DrawString only
        double x = 0;    // DrawLine: x1, y1, x2 (in w) and y2 (in h)
        double y = 0;
        double w = 0;    // DrawString: the wrap width
        double h = 0;
        QString font;    // TextFont as the layout set it
        double size = 0; // TextSize, 0 read as 12
        bool bold = false;
        bool italic = false;
        bool underline = false;
        int page = 1;    // counted from 1; NextPage records the page it starts
        bool strike = false;
    };

    explicit RecordingGraphics(int widthPoints = 612, int heightPoints = 792);

    int Width() const override { return width; }
    int Height() const override { return height; }
    void DrawString(const QString& text, double x, double y, double wrapWidth = 0) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawRect(double x, double y, double w, double h) override;
    void FillRect(double x, double y, double w, double h) override;
    void DrawOval(double x, double y, double w, double h) override;
    void DrawPicture(const QImage& picture, double x, double y, double w, double h) override;
    void NextPage() override;

    std::vector<Call> calls;

    int pages() const { return page; }
    // The texts drawn, in order.
    QStringList texts() const;
    // The first DrawString whose text equals text (or, with contains, holds it); null when none.
    const Call* findText(const QString& text, bool contains = false) const;
    // Every call of one kind, in order.
    std::vector<Call> ofKind(Kind kind) const;

private:
    void record(Kind kind, const QString& text, double x, double y, double w, double h);
    int width;
    int height;
    int page = 1;
};

} // namespace qortest
