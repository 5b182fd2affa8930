#pragma once

#include <string>

namespace Plenth::GameOps::Sdk {

// How an analytics or attribution service reaches its collector. With no URL the events go
// only to the service's event file. Each field has a setting of the same name in "app_configs"
// (for example "analytics_collector_url", "analytics_batch_size", "analytics_queue_cap").
struct CollectorSettings {
  // Where batches are sent by HTTP POST; empty: nothing is sent and no queue is kept.
  std::string url;
  // The most events one POST carries.
  int batchSize = 20;
  // The most events the queue on disk holds; beyond it the oldest are dropped and counted.
  int queueCap = 1000;
  // The wait after the first failed send; it doubles with each further failure up to the maximum.
  double retryBaseSeconds = 5.0;
  double retryMaxSeconds = 600.0;
  // Time-outs of one POST.
  double connectTimeoutSeconds = 10.0;
  double requestTimeoutSeconds = 30.0;
};

}  // namespace Plenth::GameOps::Sdk
