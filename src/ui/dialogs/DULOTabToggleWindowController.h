#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class DULOTabToggle;
}

// Chooses which estimates feed lines into the job summary: the wall parts (the block package),
// the rebar, the concrete, the tilt parts and the man hours. The dialog has one way out, its
// save button; Escape and the window's close button do nothing.
class DULOTabToggleWindowController : public QDialog
{
    Q_OBJECT

public:
    // The five choices, as the workbook keeps them.
    struct Kinds
    {
        bool summarizeWall = true;
        bool summarizeRebar = true;
        bool summarizeConcrete = true;
        bool summarizeTilt = true;
        bool summarizeManHours = true;

        bool operator==(const Kinds &) const = default;
    };

    explicit DULOTabToggleWindowController(QWidget *parent = nullptr);
    ~DULOTabToggleWindowController() override;

    // Opens the dialog over the window of `over` with the kinds shown and waits until the user
    // saves it; gives the kinds as saved.
    static Kinds chooseKinds(QWidget *over, const Kinds &kinds);

    void setKinds(const Kinds &kinds);
    Kinds kinds() const;

    // Escape and the close button reject a dialog; this one only closes when it is saved.
    void reject() override {}

private:
    std::unique_ptr<Ui::DULOTabToggle> m_ui;
};
