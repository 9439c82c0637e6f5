#pragma once

// Download: host to timer ("Save To Ticora"); upload: timer to host.
enum class TransferDirection { Download, Upload };
