#pragma once

#include <set>
#include <string>
#include <utility>

// The files the user has been told are not used, each with the file that names it. A cab or a locomotive
// is read again at every take-over of its train and at every binding after a timetable action; the user
// hears of a refused file once in the program's life, not at each of them.
namespace tavo {

class GemeldeteDateien {
public:
    // True the first time `name` is asked for with `nennendeDatei`, which the caller then tells; both are
    // compared as Windows compares file names.
    bool erstmals(const std::string& nennendeDatei, const std::string& name);

private:
    std::set<std::pair<std::string, std::string>> gemeldet_;
};

} // namespace tavo
