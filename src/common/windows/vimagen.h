#pragma once

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QRect>
#include <QSize>
#include <string_view>

namespace vyr::common {

// The picture viewer: a modeless window showing one picture file, with the
// list windows' small icon (IJDD). Built at its template's size and place
// (168 x 145 dialog units at 41, 23 of the owner), it fits itself to the
// picture at every paint until its size changes; every size change after its
// creation (the user's, its owner's placing, its own fitting) switches it to
// scaled painting, where the width stays as it was set and the height follows
// the picture's proportions. A file that cannot be read or
// is not a picture gives one error box, "Error leyendo imagen", and an empty viewer. Closing it
// records its screen rectangle (APOS), releases the picture and sets SICERRADA; the owner keeps the
// object to place the next viewer.
class VIMAGEN : public QDialog {
    Q_OBJECT
public:
    VIMAGEN(QWidget* owner, std::string_view file);

    bool LBITMAP = false;  // a picture is loaded
    QImage PBITMAP;        // the picture
    QByteArray PDIB;       // the file's bytes the picture was made from
    int CX = 0;            // frame width: outer width minus client width
    int CY = 0;            // frame height
    QRect APOS;            // screen rectangle when closed
    bool SICERRADA = false;
    bool LSTRETCH = false;  // paint scaled to the window width

    // Ends the viewer.
    void FILECLOSE() { close(); }

    // Window size for a picture at its own size: the picture plus the frame.
    static QSize naturalSize(QSize picture, int cx, int cy);
    // Window size when scaled: the width kept, the height the picture's
    // height times (width - cx) / picture width, whole pixels, plus cy.
    static QSize stretchedSize(int windowWidth, QSize picture, int cx, int cy);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the viewer as its caption's close button does, so that
    // its rectangle is recorded and the picture released.
    void reject() override;

private:
    void POSTINIT(std::string_view file);
    QSize createdSize_;
    bool closing_ = false;  // inside closeEvent: the dialog's own reject hides it
};

}  // namespace vyr::common
