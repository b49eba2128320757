#pragma once

#include <QDialog>
#include <QKeySequence>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace Ui {
class DULOInfoPopup;
}

// The help popup behind the small info buttons of the pages: one picture that explains a
// field (how to count corners, what a corbel is, how the labour ratings work) and a button
// to close it. The info type, a small number, chooses the picture.
class DULOInfoPopupWindowController : public QDialog
{
    Q_OBJECT

public:
    explicit DULOInfoPopupWindowController(QWidget *parent = nullptr);
    ~DULOInfoPopupWindowController() override;

    // Opens a popup over the window of the given widget and waits until the user closes
    // it. Without an info type the popup shows no picture.
    static void showInfo(QWidget *over, std::optional<std::int32_t> infoType);

    // The name of the help picture of an info type, such as "Wall_Height_Info"; none for a
    // number outside 0 to 30.
    static std::optional<QString> pictureNameForInfoType(std::int32_t infoType);
    // The info type of a picture name; none for a name that is no help picture.
    static std::optional<std::int32_t> infoTypeForPictureName(const QString &name);
    // Where the picture of that name is kept in the application's resources.
    static QString resourcePathForPictureName(const QString &name);

    // The key that shows the help of the field being typed in (F1, or the platform's own help
    // key), and its name as the keyboard shows it.
    static QKeySequence helpKey();
    static QString helpKeyText();

    // Chooses the picture and shows it.
    void setBackgroundImage(std::int32_t infoType);
    std::int32_t backgroundImage() const { return m_backgroundImage; }

    // The picture of the popup's info type drawn for this screen, or an empty picture.
    QPixmap imageForInfoType() const;

private:
    std::unique_ptr<Ui::DULOInfoPopup> m_ui;
    // No picture until an info type is given.
    std::int32_t m_backgroundImage = -1;
};
