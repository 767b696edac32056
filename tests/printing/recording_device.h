#pragma once

#include <QRect>
#include <optional>
#include <string>
#include <vector>

#include "printing/page_device.h"
#include "printing/surface.h"

namespace vyr::test {

// A surface that records what is drawn on it, with metrics that do not
// depend on installed fonts: every character is half the font's pixel height
// wide, and a line is the pixel height tall.
class RecordingSurface : public printing::Surface {
public:
    struct Text {
        QRect box;
        printing::TextPlacement placement;
        std::string text;
        unsigned colour;
        int pixels;  // the selected font's pixel height when drawn
    };
    struct Shape {
        enum Kind { Line, Box, Ellipse, RoundBox, Fill, Picture } kind;
        QRect box;  // for a line: from its start to its end
        std::optional<printing::Pen> pen;
        std::optional<unsigned> fill;
        int corner = 0;
    };

    explicit RecordingSurface(int dpi) : dpi_(dpi) {}

    int dpiX() const override { return dpi_; }
    int dpiY() const override { return dpi_; }
    void setFont(const QFont& font) override { font_ = font; }
    QSize textExtent(const std::string& text) override;
    void drawText(const QRect& box, printing::TextPlacement placement, const std::string& text,
                  unsigned colour) override {
        texts.push_back({box, placement, text, colour, fontPixels()});
    }
    void line(QPoint from, QPoint to, const printing::Pen& pen) override {
        shapes.push_back({Shape::Line, QRect(from, to), pen, {}, 0});
    }
    void shape(printing::ShapeKind kind, const QRect& box, const std::optional<printing::Pen>& pen,
               std::optional<unsigned> fill, int corner) override;
    void fillRect(const QRect& box, unsigned colour) override {
        shapes.push_back({Shape::Fill, box, {}, colour, 0});
    }
    void drawImage(const QRect& box, const QImage& image, bool stretch) override {
        (void)image;
        (void)stretch;
        shapes.push_back({Shape::Picture, box, {}, {}, 0});
    }

    // Pixel height of the selected font.
    int fontPixels() const;
    // The texts drawn, in order.
    std::vector<std::string> textList() const;

    std::vector<Text> texts;
    std::vector<Shape> shapes;

private:
    int dpi_;
    QFont font_;
};

// A page device over recording surfaces, one per page, that can be made to
// fail at a page or at the document's end.
class RecordingDevice : public printing::PageDevice {
public:
    explicit RecordingDevice(int dpi = 600) : dpi_(dpi) {}

    std::string name() const override { return "recorder"; }
    int dpiX() const override { return dpi_; }
    int dpiY() const override { return dpi_; }
    bool startDocument(const std::string& title) override {
        titles.push_back(title);
        return true;
    }
    bool startPage() override;
    printing::Surface* surface() override { return open_ ? &pages.back() : nullptr; }
    bool endPage() override {
        open_ = false;
        return true;
    }
    bool endDocument() override;
    void abandon() override { abandoned = true; }

    int failAtPage = 0;  // 1-based page whose start fails; 0 never
    bool failAtEnd = false;
    bool ended = false;
    bool abandoned = false;
    std::vector<std::string> titles;
    std::vector<RecordingSurface> pages;

private:
    int dpi_;
    bool open_ = false;
};

// A device that hands everything to one owned elsewhere, so that a test can
// read what was recorded after the printer that owned it has gone.
class BorrowedDevice : public printing::PageDevice {
public:
    explicit BorrowedDevice(printing::PageDevice& device) : device_(device) {}
    std::string name() const override { return device_.name(); }
    int dpiX() const override { return device_.dpiX(); }
    int dpiY() const override { return device_.dpiY(); }
    bool startDocument(const std::string& title) override {
        return pass(device_.startDocument(title));
    }
    bool startPage() override { return pass(device_.startPage()); }
    printing::Surface* surface() override { return device_.surface(); }
    bool endPage() override { return pass(device_.endPage()); }
    bool endDocument() override { return pass(device_.endDocument()); }
    void abandon() override { device_.abandon(); }

private:
    bool pass(bool ok) {
        error_ = device_.errorText();
        return ok;
    }
    printing::PageDevice& device_;
};

}  // namespace vyr::test
