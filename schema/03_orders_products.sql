/* Quotes and orders: document headers and items, and the work rows of the document being edited
   and of its printouts. */

CREATE TABLE MOVIMENTO (
    CODIGO          INTEGER NOT NULL,
    TIPO            VARCHAR(1),
    TIPO_V          VARCHAR(1),
    CODCLI          VARCHAR(7),
    NOMCLI          VARCHAR(60),
    DATA            DATE,
    VENDEDOR        VARCHAR(30),
    REP_COM         VARCHAR(40),
    ARQUITETO       VARCHAR(40),
    COLOCADOR       VARCHAR(50),
    VALOR           DOUBLE PRECISION,
    DESCONTO        DOUBLE PRECISION,
    IPI             NUMERIC(15,2),
    IND_COMARQ      NUMERIC(15,2),
    COMISSAO_ARQ    NUMERIC(15,2),
    COMISSAO_VEN    NUMERIC(15,2),
    CF              NUMERIC(15,2),
    TIPO_PGTO       VARCHAR(2),
    SITUACAO        VARCHAR(25),
    OBS             VARCHAR(250),
    ENTREGA         DATE,
    CT_ENTREGA      VARCHAR(1),
    PRENTREGA       VARCHAR(30),
    MAODEOBRAS      DOUBLE PRECISION,
    OBRA            VARCHAR(50),
    ENDERECO        VARCHAR(60),
    COMPLEMENTO     VARCHAR(40),
    BAIRRO          VARCHAR(30),
    CIDADE          VARCHAR(30),
    UF              VARCHAR(2),
    TELEFONE        VARCHAR(30),      -- width not given: as the customer's telephone
    CEP             VARCHAR(10),
    CONTATO         VARCHAR(40),
    ENGENHEIRO      VARCHAR(40),
    USUARIO         VARCHAR(30),
    N_ORIGEM        INTEGER,
    S_ORIGEM        INTEGER,
    ORC_ORIGEM      VARCHAR(10),
    CONTRATO        INTEGER,
    FINAL           VARCHAR(1),
    ID              VARCHAR(1),       -- type not given: '1' marks a slab document
    TIPO_ATEND      VARCHAR(20),      -- type not given: a short text, shown only
    DT_ENTREGA      DATE,
    SERVICO         BLOB SUB_TYPE TEXT,
    IND_IPI         DOUBLE PRECISION, -- type not given: an index
    MEDIDOR         VARCHAR(30),      -- type not given: the measurer's name, as FUNCIONARIOS.NOME
    DATA_PGTO       DATE,             -- type not given: a date
    VALOR_PGTO      DOUBLE PRECISION,
    HIST_PGTO       VARCHAR(1),       -- type not given: a payment mark, as elsewhere
    DATA_COLOCACAO  DATE,             -- type not given: a date
    COD_COLO        INTEGER,
    MAODEOBRA       DOUBLE PRECISION,
    ROMANEIO        CHAR(1),
    OP              VARCHAR(1),
    COMENTARIO      VARCHAR(250),
    VERSAO          INTEGER,          -- raised by every save: a save writes only over the version its window loaded
    ESTOQUE_NFE     VARCHAR(1),       -- the company's stock setting (EMPRESA.ESTOQUE_NFE) an order of products was saved under:
                                      -- '1' stock by invoice (its items took none), '0' its items took their stock; empty for
                                      -- an order an earlier version saved, a quote or a slab document
    IPI_ITENS       VARCHAR(1),       -- 'S' a slab document whose VALOR and rows count the IPI its items keep beside their
                                      -- totals (MOVIMENTO1.ICMS); empty for one an earlier version saved, whose VALOR may
                                      -- leave that IPI out or count it: its VALOR is its total as stored
    CONSTRAINT PK_MOVIMENTO PRIMARY KEY (CODIGO)
);
CREATE INDEX MOVIMENTO_CODCLI ON MOVIMENTO (CODCLI);
-- Documents are searched and listed by the customer's name.
CREATE INDEX MOVIMENTO_NOMCLI ON MOVIMENTO (NOMCLI);
CREATE INDEX MOVIMENTO_DATA ON MOVIMENTO (DATA);
CREATE INDEX MOVIMENTO_TIPO_DATA ON MOVIMENTO (TIPO, DATA);
-- A copy of a document is numbered within the family of its original.
CREATE INDEX MOVIMENTO_N_ORIGEM ON MOVIMENTO (N_ORIGEM);

CREATE TABLE MOVIMENTO1 (
    I_VENDAS           INTEGER NOT NULL,
    N_VENDAS           INTEGER,
    TIPO               VARCHAR(1),
    DATA               DATE,
    VENDEDOR           VARCHAR(30),
    CODCLI             VARCHAR(10),
    N_FABRICANTE       VARCHAR(15),
    COD_PRODUTO        VARCHAR(10),
    DESCRICAO          VARCHAR(60),
    DESCRICAO1         VARCHAR(60),
    MARCA              VARCHAR(30),
    QTDE               NUMERIC(9,2),
    QTDE_M2            NUMERIC(15,3),
    UM                 VARCHAR(5),
    UN                 VARCHAR(5),
    ICMS               NUMERIC(9,2),
    TOTAL_ICMS         NUMERIC(9,2),
    PRECO_UNIT         NUMERIC(15,2),
    PRECO_VISTA        NUMERIC(15,2),
    PRECO_PRAZO        NUMERIC(15,2),
    TOTAL_VISTA        NUMERIC(15,2),
    TOTAL_PRAZO        NUMERIC(15,2),
    GL                 NUMERIC(15,2),
    DESCONTO           NUMERIC(15,2),
    COMPRIMENTO        NUMERIC(15,3),
    LARGURA            NUMERIC(15,3),
    AMBIENTE           VARCHAR(50),
    MAODEOBRA          NUMERIC(15,2),
    GRUPO              VARCHAR(40),
    COMISSAO_VISTA     NUMERIC(15,2),
    COMISSAO_PRAZO     NUMERIC(15,2),
    TIPO_ITEM          VARCHAR(1),
    PR_FRETE           NUMERIC(15,2),
    PR_ICMS_D          NUMERIC(15,2),
    PR_CUSTO_PRODUCAO  NUMERIC(15,2),
    PR_CUSTO_FIXO      NUMERIC(15,2),
    PR_CUSTO_INSUMOS   NUMERIC(15,2),
    PR_GANHO_LIQ       NUMERIC(15,2),
    PR_CUSTO           NUMERIC(15,2),
    JUNTA              VARCHAR(2),
    ITEM_SERV          INTEGER,
    OS                 VARCHAR(1),
    ACRES_SOMADO       VARCHAR(1),        -- 'S': the surcharge (TOTAL_PRAZO) is on top of price x quantity, not in the price
    COND_PGTO          VARCHAR(1),        -- type not given: the 'N' mark of the work row
    QTDE_E             DOUBLE PRECISION,
    QTDE_M2_E          DOUBLE PRECISION,
    COMPRIMENTO_E      DOUBLE PRECISION,
    LARGURA_E          DOUBLE PRECISION,
    ID                 VARCHAR(1),        -- type not given: '1' marks a slab item
    M2_SAIDA           DOUBLE PRECISION,
    M2_SALDO           DOUBLE PRECISION,
    FINAL              VARCHAR(1),        -- type not given: a mark, as MOVIMENTO.FINAL
    IND_M2             DOUBLE PRECISION,  -- type not given: a measure
    M2_COL             DOUBLE PRECISION,  -- type not given: an installed area
    M2_SAL             DOUBLE PRECISION,  -- type not given: an area balance
    QTDE_SAIDA         DOUBLE PRECISION,
    COMP_LAN           DOUBLE PRECISION,
    LARG_LAN           DOUBLE PRECISION,
    QTDE_PR            DOUBLE PRECISION,
    QTDE_LAN           DOUBLE PRECISION,
    OC                 VARCHAR(1),        -- type not given: 'X' = marked for installation
    CODCOL             INTEGER,           -- type not given: the installer's TERCERIZADO.CODIGO
    NOMCOL             VARCHAR(50),       -- type not given: the installer's name, as TERCERIZADO.NOME
    DTCOL              DATE,              -- type not given: installation date
    METRAGEM           DOUBLE PRECISION,  -- type not given: installed quantity
    OBS                VARCHAR(150),
    ROMANEIO           VARCHAR(1),        -- type not given: 'X' or empty
    BAIXA_SALDO        NUMERIC(15,2),     -- what the order's posting took from its product's stock (PRODUTOS.SALDO_M2), given
    BAIXA_PREV         NUMERIC(15,2),     -- back as it is by the deletion and the exchange; and from its forecast (SALPREV);
                                          -- empty for an item an earlier version saved, which recorded nothing
    M2_ENTREGUE        DOUBLE PRECISION,  -- what delivery orders took of the line's releases since its last restart (a
                                          -- release from a balance of nothing); empty in a round an earlier version began
    CONSTRAINT PK_MOVIMENTO1 PRIMARY KEY (I_VENDAS)
);
-- A document's items in the order they were written: the engine reads them straight from this
-- index instead of walking every item's key in order and testing the document.
CREATE INDEX MOVIMENTO1_N_VENDAS_I_VENDAS ON MOVIMENTO1 (N_VENDAS, I_VENDAS);
-- Stock movements and the product in-use test look items up by product.
CREATE INDEX MOVIMENTO1_COD_PRODUTO ON MOVIMENTO1 (COD_PRODUTO);
-- The result statement reads a period's items by their date.
CREATE INDEX MOVIMENTO1_DATA ON MOVIMENTO1 (DATA);

-- One user's items of the document being edited; other windows give the columns their own meanings.
CREATE TABLE X_MOVITEMP (
    COD1               INTEGER NOT NULL,
    N_VENDAS           INTEGER,
    TIPO               VARCHAR(1),
    DATA               DATE,
    VENDEDOR           VARCHAR(30),
    CODCLI             VARCHAR(10),
    COND_PGTO          VARCHAR(1),
    N_FABRICANTE       VARCHAR(15),
    COD_PRODUTO        VARCHAR(10),
    DESCRICAO          VARCHAR(60),
    DESCRICAO1         VARCHAR(120),
    MARCA              VARCHAR(30),
    QTDE               DOUBLE PRECISION,
    QTDE_M2            DOUBLE PRECISION,
    UM                 VARCHAR(5),
    UN                 VARCHAR(5),
    ICMS               DOUBLE PRECISION,
    TOTAL_ICMS         DOUBLE PRECISION,
    PRECO_UNIT         DOUBLE PRECISION,
    PRECO_VISTA        DOUBLE PRECISION,
    PRECO_PRAZO        DOUBLE PRECISION,
    DESCONTO           DOUBLE PRECISION,
    TOTAL_VISTA        DOUBLE PRECISION,
    TOTAL_PRAZO        DOUBLE PRECISION,
    GL                 DOUBLE PRECISION,
    COMISSAO_VISTA     DOUBLE PRECISION,
    COMISSAO_PRAZO     DOUBLE PRECISION,
    COMPRIMENTO        DOUBLE PRECISION,
    LARGURA            DOUBLE PRECISION,
    AMBIENTE           VARCHAR(50),
    MAODEOBRA          DOUBLE PRECISION,
    GRUPO              VARCHAR(30),
    TIPO_ITEM          VARCHAR(1),
    I_VENDAS           INTEGER,
    LINHA              VARCHAR(1),
    PR_FRETE           DOUBLE PRECISION,
    PR_ICMS_D          DOUBLE PRECISION,
    PR_CUSTO_PRODUCAO  DOUBLE PRECISION,
    PR_CUSTO_FIXO      DOUBLE PRECISION,
    PR_CUSTO_INSUMOS   DOUBLE PRECISION,
    PR_GANHO_LIQ       DOUBLE PRECISION,
    PR_CUSTO           DOUBLE PRECISION,
    IND_M2             DOUBLE PRECISION,
    M2_SAIDA           DOUBLE PRECISION,
    M2_SALDO           DOUBLE PRECISION,
    M2_COL             DOUBLE PRECISION,
    M2_SAL             DOUBLE PRECISION,
    QTDE_E             DOUBLE PRECISION,
    QTDE_M2_E          DOUBLE PRECISION,
    COMPRIMENTO_E      DOUBLE PRECISION,
    LARGURA_E          DOUBLE PRECISION,
    HIST_MOD3          BLOB SUB_TYPE TEXT,
    JUNTA              VARCHAR(2),
    ITEM_SERV          INTEGER,
    ITEM_IND           INTEGER,
    USUARIO            INTEGER,
    PEDIDO             INTEGER,
    COD2               INTEGER,
    EXCLUIR            VARCHAR(1),
    N_SERV             INTEGER,           -- type not given: a service number
    CODMOD             INTEGER,           -- type not given: a module code
    MODULO             VARCHAR(60),
    LIB                VARCHAR(1),
    PRECO_UNIT_M       DOUBLE PRECISION,  -- type not given: a price
    TOTAL_VISTA_M      DOUBLE PRECISION,  -- type not given: an amount
    TOTAL_PRAZO_M      DOUBLE PRECISION,  -- type not given: an amount
    SOMA               BLOB SUB_TYPE TEXT,
    ID_FRETE           INTEGER,           -- type not given: a freight code
    GR_COR             VARCHAR(1),
    PR_ORI             VARCHAR(2),
    HAMB               BLOB SUB_TYPE TEXT,
    IDS                VARCHAR(1),        -- type not given: a one-character mark
    MARCADO            VARCHAR(1),        -- 'X': chosen for the percentage over marked items; MARCA keeps the brand
    ACRES_SOMADO       VARCHAR(1),        -- 'S': the surcharge (TOTAL_PRAZO) is on top of price x quantity, not in the price
    CONSTRAINT PK_X_MOVITEMP PRIMARY KEY (COD1)
);
CREATE INDEX X_MOVITEMP_USUARIO ON X_MOVITEMP (USUARIO);
-- The printouts link the items to their environment rows by name.
CREATE INDEX X_MOVITEMP_AMBIENTE ON X_MOVITEMP (AMBIENTE);

-- Summary lines, one per product code; columns 2 to 57 as in X_MOVITEMP.
CREATE TABLE X_MOVITEMP1 (
    COD1               INTEGER NOT NULL,
    N_VENDAS           INTEGER,
    TIPO               VARCHAR(1),
    DATA               DATE,
    VENDEDOR           VARCHAR(30),
    CODCLI             VARCHAR(10),
    COND_PGTO          VARCHAR(1),
    N_FABRICANTE       VARCHAR(15),
    COD_PRODUTO        VARCHAR(10),
    DESCRICAO          VARCHAR(60),
    DESCRICAO1         VARCHAR(120),
    MARCA              VARCHAR(30),
    QTDE               DOUBLE PRECISION,
    QTDE_M2            DOUBLE PRECISION,
    UM                 VARCHAR(5),
    UN                 VARCHAR(5),
    ICMS               DOUBLE PRECISION,
    TOTAL_ICMS         DOUBLE PRECISION,
    PRECO_UNIT         DOUBLE PRECISION,
    PRECO_VISTA        DOUBLE PRECISION,
    PRECO_PRAZO        DOUBLE PRECISION,
    DESCONTO           DOUBLE PRECISION,
    TOTAL_VISTA        DOUBLE PRECISION,
    TOTAL_PRAZO        DOUBLE PRECISION,
    GL                 DOUBLE PRECISION,
    COMISSAO_VISTA     DOUBLE PRECISION,
    COMISSAO_PRAZO     DOUBLE PRECISION,
    COMPRIMENTO        DOUBLE PRECISION,
    LARGURA            DOUBLE PRECISION,
    AMBIENTE           VARCHAR(50),
    MAODEOBRA          DOUBLE PRECISION,
    GRUPO              VARCHAR(30),
    TIPO_ITEM          VARCHAR(1),
    I_VENDAS           INTEGER,
    LINHA              VARCHAR(1),
    PR_FRETE           DOUBLE PRECISION,
    PR_ICMS_D          DOUBLE PRECISION,
    PR_CUSTO_PRODUCAO  DOUBLE PRECISION,
    PR_CUSTO_FIXO      DOUBLE PRECISION,
    PR_CUSTO_INSUMOS   DOUBLE PRECISION,
    PR_GANHO_LIQ       DOUBLE PRECISION,
    PR_CUSTO           DOUBLE PRECISION,
    IND_M2             DOUBLE PRECISION,
    M2_SAIDA           DOUBLE PRECISION,
    M2_SALDO           DOUBLE PRECISION,
    M2_COL             DOUBLE PRECISION,
    M2_SAL             DOUBLE PRECISION,
    QTDE_E             DOUBLE PRECISION,
    QTDE_M2_E          DOUBLE PRECISION,
    COMPRIMENTO_E      DOUBLE PRECISION,
    LARGURA_E          DOUBLE PRECISION,
    HIST_MOD3          BLOB SUB_TYPE TEXT,
    JUNTA              VARCHAR(2),
    ITEM_SERV          INTEGER,
    ITEM_IND           INTEGER,
    USUARIO            INTEGER,
    PEDIDO             INTEGER,
    CONSTRAINT PK_X_MOVITEMP1 PRIMARY KEY (COD1)
);
CREATE INDEX X_MOVITEMP1_USUARIO ON X_MOVITEMP1 (USUARIO);

-- Print lines and report scratch rows: the X_MOVITEMP1 columns, then COD2.
CREATE TABLE X_MOVITEMP2 (
    COD1               INTEGER NOT NULL,
    N_VENDAS           INTEGER,
    TIPO               VARCHAR(1),
    DATA               DATE,
    VENDEDOR           VARCHAR(30),
    CODCLI             VARCHAR(10),
    COND_PGTO          VARCHAR(1),
    N_FABRICANTE       VARCHAR(15),
    COD_PRODUTO        VARCHAR(10),
    DESCRICAO          VARCHAR(60),
    DESCRICAO1         VARCHAR(120),
    MARCA              VARCHAR(30),
    QTDE               DOUBLE PRECISION,
    QTDE_M2            DOUBLE PRECISION,
    UM                 VARCHAR(5),
    UN                 VARCHAR(5),
    ICMS               DOUBLE PRECISION,
    TOTAL_ICMS         DOUBLE PRECISION,
    PRECO_UNIT         DOUBLE PRECISION,
    PRECO_VISTA        DOUBLE PRECISION,
    PRECO_PRAZO        DOUBLE PRECISION,
    DESCONTO           DOUBLE PRECISION,
    TOTAL_VISTA        DOUBLE PRECISION,
    TOTAL_PRAZO        DOUBLE PRECISION,
    GL                 DOUBLE PRECISION,
    COMISSAO_VISTA     DOUBLE PRECISION,
    COMISSAO_PRAZO     DOUBLE PRECISION,
    COMPRIMENTO        DOUBLE PRECISION,
    LARGURA            DOUBLE PRECISION,
    AMBIENTE           VARCHAR(50),
    MAODEOBRA          DOUBLE PRECISION,
    GRUPO              VARCHAR(30),
    TIPO_ITEM          VARCHAR(1),
    I_VENDAS           INTEGER,
    LINHA              VARCHAR(1),
    PR_FRETE           DOUBLE PRECISION,
    PR_ICMS_D          DOUBLE PRECISION,
    PR_CUSTO_PRODUCAO  DOUBLE PRECISION,
    PR_CUSTO_FIXO      DOUBLE PRECISION,
    PR_CUSTO_INSUMOS   DOUBLE PRECISION,
    PR_GANHO_LIQ       DOUBLE PRECISION,
    PR_CUSTO           DOUBLE PRECISION,
    IND_M2             DOUBLE PRECISION,
    M2_SAIDA           DOUBLE PRECISION,
    M2_SALDO           DOUBLE PRECISION,
    M2_COL             DOUBLE PRECISION,
    M2_SAL             DOUBLE PRECISION,
    QTDE_E             DOUBLE PRECISION,
    QTDE_M2_E          DOUBLE PRECISION,
    COMPRIMENTO_E      DOUBLE PRECISION,
    LARGURA_E          DOUBLE PRECISION,
    HIST_MOD3          BLOB SUB_TYPE TEXT,
    JUNTA              VARCHAR(2),
    ITEM_SERV          INTEGER,
    ITEM_IND           INTEGER,
    USUARIO            INTEGER,
    PEDIDO             INTEGER,
    COD2               INTEGER,
    CONSTRAINT PK_X_MOVITEMP2 PRIMARY KEY (COD1)
);
CREATE INDEX X_MOVITEMP2_USUARIO ON X_MOVITEMP2 (USUARIO);
CREATE INDEX X_MOVITEMP2_AMBIENTE ON X_MOVITEMP2 (AMBIENTE);

CREATE TABLE X_PARCETEMP (
    COD1        INTEGER NOT NULL,
    PARCELA     VARCHAR(2),
    VENCIMENTO  DATE,
    VALOR       DOUBLE PRECISION,
    USUARIO     INTEGER,
    CONSTRAINT PK_X_PARCETEMP PRIMARY KEY (COD1)
);
CREATE INDEX X_PARCETEMP_USUARIO ON X_PARCETEMP (USUARIO);

CREATE TABLE X_AMBIENTE (
    COD1     INTEGER NOT NULL,
    CODSERV  INTEGER,
    NOME     VARCHAR(200),
    USUARIO  INTEGER,
    CONSTRAINT PK_X_AMBIENTE PRIMARY KEY (COD1)
);
CREATE INDEX X_AMBIENTE_USUARIO ON X_AMBIENTE (USUARIO);

CREATE GENERATOR GEN_MOVIMENTO_ID;
CREATE GENERATOR GEN_MOVIMENTO1_ID;
CREATE GENERATOR GEN_X_MOVITEMP_ID;
CREATE GENERATOR GEN_X_MOVITEMP1_ID;
CREATE GENERATOR GEN_X_MOVITEMP2_ID;
CREATE GENERATOR GEN_X_PARCETEMP_ID;
CREATE GENERATOR GEN_X_AMBIENTE_ID;

-- Tables the order windows open and commit without reading or writing a column. Each has only
-- the integer key CODIGO that every table of the database carries.
CREATE TABLE AMBIENTE (
  CODIGO INTEGER NOT NULL,  -- type not given: the integer key every table carries
  CONSTRAINT PK_AMBIENTE PRIMARY KEY (CODIGO)
);
CREATE TABLE MOVCOLOCA (
  CODIGO INTEGER NOT NULL,  -- type not given: the integer key every table carries
  CONSTRAINT PK_MOVCOLOCA PRIMARY KEY (CODIGO)
);
CREATE TABLE MOVCOLOCA1 (
  CODIGO INTEGER NOT NULL,  -- type not given: the integer key every table carries
  CONSTRAINT PK_MOVCOLOCA1 PRIMARY KEY (CODIGO)
);
