#pragma once

#include "Einstellungswerte.h"

#include "model/train/Simulation.h"

#include <filesystem>
#include <memory>

namespace tavo {

class DocumentOpener;
class ScreenSaver;
class TFormBefehlsformular;
class TFormEinstellungen;
class TFormLadeInfo;
class THauptform;

// The windows the program starts with, created in the order the program relies on: the main window
// first (it touches no other window while it is made), then the windows that may refer to it. The main
// window's first showing applies the settings' defaults, once all of them exist.
class Programm {
public:
    Programm(const std::filesystem::path& programmverzeichnis, DocumentOpener& dokumente,
             ScreenSaver& bildschirmschoner);
    ~Programm();
    Programm(const Programm&) = delete;
    Programm& operator=(const Programm&) = delete;

    Einstellungswerte& einstellungen() { return einstellungen_; }
    THauptform& Hauptform() { return *hauptform_; }
    TFormEinstellungen& FormEinstellungen() { return *formEinstellungen_; }
    TFormBefehlsformular& FormBefehlsformular() { return *formBefehlsformular_; }
    TFormLadeInfo& FormLadeInfo() { return *formLadeInfo_; }

private:
    // The running simulation lives as long as the program's windows, which reach it.
    TSimulation simulation_;
    Einstellungswerte einstellungen_;
    std::unique_ptr<THauptform> hauptform_;
    std::unique_ptr<TFormEinstellungen> formEinstellungen_;
    std::unique_ptr<TFormBefehlsformular> formBefehlsformular_;
    std::unique_ptr<TFormLadeInfo> formLadeInfo_;
};

} // namespace tavo
