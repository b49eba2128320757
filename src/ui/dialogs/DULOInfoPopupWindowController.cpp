#include "ui/dialogs/DULOInfoPopupWindowController.h"

#include "ui_DULOInfoPopup.h"

#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

#include <array>

// The pictures are compiled into the static UI library; nothing else refers to them, so
// they are registered by hand the first time a popup needs them.
static void registerHelpPictures()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this function stands outside
    // the unnamed one below. The static local runs the registration on the first call and skips it
    // on later ones.
    static const bool registered = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    (void)registered;
}

namespace {

// The position of a name is its info type: "Wall_Height_Info" is 0, "Corner_Info" is 3 and the
// last is 30. Inserting or reordering names changes the number of every name that moves, so
// callers holding a number would get another picture. The array size has to grow with the list.
constexpr std::array<const char *, 31> pictureNames = {
    "Wall_Height_Info",
    "Wall_Length_Info",
    "In_Out_Corners_Info",
    "Corner_Info",
    "Angle_Info",
    "T_Block_Info",
    "Corbel_Info",
    "Curb_Info",
    "Taper_Top_Info",
    "Radius_Info",
    "Buck_Info",
    "Add_Remove_Straight_Info",
    "Add_Remove_Corner_Info",
    "Lumora_Stick_Info",
    "Cut_Half_Block_Info",
    "Extenders_Info",
    "Man_Hours_Info",
    "Square_Feet_Wall_Info",
    "Corners_Ts_Info",
    "Square_Feet_Openings_Info",
    "LF_Corbel_Curb_Taper_Info",
    "MH_Wall_Height_Info",
    "Size_of_Crew_Info",
    "Complexity_of_Rebar_Info",
    "Crew_Experience_Info",
    "Site_Conditions_Info",
    "Man_Hour_Rate_Info",
    "Other_Turns_Info",
    "Custom_Item_Info",
    "Adjust_Tab_Info",
    "Custom_Item_Template_Info",
};

} // namespace

DULOInfoPopupWindowController::DULOInfoPopupWindowController(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DULOInfoPopup>())
{
    registerHelpPictures();
    m_ui->setupUi(this);
    // The close button is the popup's only way out; Escape closes it as well.
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);
    m_ui->image->setPixmap(imageForInfoType());
    m_ui->keyHint->setText(tr("%1 in a field shows its help.").arg(helpKeyText()));
}

DULOInfoPopupWindowController::~DULOInfoPopupWindowController() = default;

void DULOInfoPopupWindowController::showInfo(QWidget *over, std::optional<std::int32_t> infoType)
{
    DULOInfoPopupWindowController popup(over ? over->window() : nullptr);
    if (infoType)
        popup.setBackgroundImage(*infoType);
    popup.setWindowModality(Qt::WindowModal);
    popup.exec();
}

// The match is exact, including upper and lower case.
std::optional<std::int32_t>
DULOInfoPopupWindowController::infoTypeForPictureName(const QString &name)
{
    for (std::size_t i = 0; i < pictureNames.size(); ++i) {
        if (name == QLatin1String(pictureNames[i]))
            return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

std::optional<QString> DULOInfoPopupWindowController::pictureNameForInfoType(std::int32_t infoType)
{
    // The range is checked while the number is still signed; -1 cast to std::size_t would be a
    // huge index.
    if (infoType < 0 || infoType >= static_cast<std::int32_t>(pictureNames.size()))
        return std::nullopt;
    return QString::fromLatin1(pictureNames[static_cast<std::size_t>(infoType)]);
}

QString DULOInfoPopupWindowController::resourcePathForPictureName(const QString &name)
{
    return QStringLiteral(":/help/") + name + QStringLiteral(".svg");
}

QKeySequence DULOInfoPopupWindowController::helpKey()
{
    const QKeySequence platform(QKeySequence::HelpContents);
    return platform.isEmpty() ? QKeySequence(Qt::Key_F1) : platform;
}

QString DULOInfoPopupWindowController::helpKeyText()
{
    return helpKey().toString(QKeySequence::NativeText);
}

void DULOInfoPopupWindowController::setBackgroundImage(std::int32_t infoType)
{
    m_backgroundImage = infoType;
    m_ui->image->setPixmap(imageForInfoType());
    // The new picture may differ in size from the last one, so the dialog is fitted to it again.
    adjustSize();
}

QPixmap DULOInfoPopupWindowController::imageForInfoType() const
{
    const std::optional<QString> name = pictureNameForInfoType(m_backgroundImage);
    if (!name)
        return QPixmap();
    registerHelpPictures();
    QSvgRenderer renderer(resourcePathForPictureName(*name));
    if (!renderer.isValid())
        return QPixmap();
    // Drawn at the screen's pixel density, so the labels stay sharp at 200 %.
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels: a 300 by 200 picture at a ratio of 2 gets 600 by 400
    // pixels and still takes up 300 by 200 in the layout.
    QPixmap picture(renderer.defaultSize() * ratio);
    // The ratio must be set before the painter starts, since the target rectangle below is in
    // logical units and would otherwise fill only part of the pixmap.
    picture.setDevicePixelRatio(ratio);
    // A new pixmap has undefined contents, and the parts the SVG leaves transparent would show
    // them.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(renderer.defaultSize())));
    return picture;
}
