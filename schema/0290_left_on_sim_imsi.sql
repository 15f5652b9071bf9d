-- A note of a message left on the SIM belongs to the SIM itself: its IMSI,
-- as the modem gives it to AT+CIMI. The Sim No typed for the port may be
-- corrected while messages are noted; the IMSI stays. A note written while
-- the modem gave no IMSI, or before the modem was asked for one, has none
-- (empty) and belongs to the typed Sim No (SimNo) alone.
ALTER TABLE ComLeftOnSim ADD COLUMN Imsi VARCHAR(15) NOT NULL DEFAULT '';
CREATE INDEX IX_ComLeftOnSim_Imsi ON ComLeftOnSim (Imsi, SimIndex);
