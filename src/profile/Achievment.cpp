#include "profile/Achievment.h"

namespace {

std::vector<Achievment::Report>& reports() {
    static std::vector<Achievment::Report> r;
    return r;
}

}  // namespace

void Achievment::Init(bool needSave) {
    reports().push_back({true, needSave, Type::KillEnemy, 0});
}

void Achievment::UpdateAchievment(Type type, int, int, int, double Num) {
    reports().push_back({false, false, type, Num});
}

const std::vector<Achievment::Report>& Achievment::ReportsForTests() {
    return reports();
}

void Achievment::ClearReportsForTests() {
    reports().clear();
}
