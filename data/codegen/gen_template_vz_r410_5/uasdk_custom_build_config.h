// Build settings of the generated server for the Verozeva OPC UA SDK release 4.1.0.5.
#pragma once

#define UASDK_CUSTOM_SDK_RELEASE "4.1.0.5"
#define UASDK_CUSTOM_SDK_RELEASE_NUMBER 415
#define UASDK_CUSTOM_APPLICATION_NAME "Generated OPC UA Server"
#define UASDK_CUSTOM_APPLICATION_URI "urn:localhost:orvanta:GeneratedServer"
#define UASDK_CUSTOM_PRODUCT_URI "urn:orvanta:GeneratedServer"
#define UASDK_CUSTOM_MAX_SESSIONS 10
