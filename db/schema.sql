-- Vastrel database: what the acquisition side writes and the operator's
-- client reads (pu_data, last_state, control_log, setup) and writes
-- (control_vector, setup). Loading this file again changes nothing.

CREATE DATABASE IF NOT EXISTS vastrel
    CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;

USE vastrel;

-- One row per acquisition moment.
CREATE TABLE IF NOT EXISTS pu_data (
    RecMoment DATETIME NOT NULL,
    PLS       DOUBLE,
    PLSZ      DOUBLE,
    URNS      DOUBLE,
    URNS2     DOUBLE,
    URKS      DOUBLE,
    VODA1     DOUBLE,
    VODA2     DOUBLE,
    VODA22    DOUBLE,
    DSUS      DOUBLE,
    NAGR      DOUBLE,
    RAB       SMALLINT,
    RN        SMALLINT,
    _PLSZ     DOUBLE,
    MAX_UKS   SMALLINT,
    MIN_UKS   SMALLINT,
    MAX_UNS   SMALLINT,
    MIN_UNS   SMALLINT,
    MAX_UNS2  SMALLINT,
    MIN_UNS2  SMALLINT,
    -- the newest moment, the rows of one moment and the time-range reads
    INDEX idx_pu_data_recmoment (RecMoment),
    -- counting running and loaded samples over a period from the index alone
    INDEX idx_pu_data_hours (RecMoment, RAB, RN)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_general_ci;

-- The moment the acquisition side last recorded the controller's state.
CREATE TABLE IF NOT EXISTS last_state (
    Id        TINYINT UNSIGNED NOT NULL DEFAULT 1,
    RecMoment DATETIME NOT NULL,
    PRIMARY KEY (Id),
    CONSTRAINT last_state_one_row CHECK (Id = 1)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_general_ci;

-- Operators' set-point commands; every command is kept, also two in one second.
CREATE TABLE IF NOT EXISTS control_vector (
    NPP       INT UNSIGNED NOT NULL AUTO_INCREMENT,
    RecMoment DATETIME NOT NULL,
    UserName  VARCHAR(384),
    _PLSZ     DOUBLE,
    _URNSZ    DOUBLE,
    PRIMARY KEY (NPP),
    INDEX idx_control_vector_recmoment (RecMoment)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_general_ci;

-- Messages of the control system.
CREATE TABLE IF NOT EXISTS control_log (
    NPP         INT UNSIGNED NOT NULL AUTO_INCREMENT,
    RecMoment   DATETIME NOT NULL,
    MessageText TEXT,
    PRIMARY KEY (NPP),
    INDEX idx_control_log_recmoment (RecMoment)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_general_ci;

-- Process constants.
CREATE TABLE IF NOT EXISTS setup (
    ConstName VARCHAR(30) NOT NULL,
    ConstVal  DOUBLE,
    Comment   VARCHAR(251),
    PRIMARY KEY (ConstName)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_general_ci;
