#pragma once

#include "model/DULOAlerts.h"

#include <vector>

// Records every alert the model raises and answers with a fixed button.
class RecordingAlerts : public dulo::Alerts
{
public:
    int runAlert(const dulo::AlertRequest &request) override
    {
        requests.push_back(request);
        return answer;
    }

    std::vector<dulo::AlertRequest> requests;
    int answer = 0;
};
