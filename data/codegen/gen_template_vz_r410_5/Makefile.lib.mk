# The Verozeva OPC UA SDK release 4.1.0.5: where it is installed and the libraries to link.
UASDK_RELEASE := 4.1.0.5
UASDK_DIR ?= /opt/verozeva/uasdk-$(UASDK_RELEASE)
UASDK_LIBS := -luasdk_server -luasdk_core
# From this release on the server library needs the crypto library of the SDK as well.
UASDK_LIBS += -luasdk_crypto
