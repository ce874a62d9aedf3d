# The Verozeva OPC UA SDK release 4.1.0.4: where it is installed and the libraries to link.
UASDK_RELEASE := 4.1.0.4
UASDK_DIR ?= /opt/verozeva/uasdk-$(UASDK_RELEASE)
UASDK_LIBS := -luasdk_server -luasdk_core
